#include "toolkit/qt/QtFonts.h"

#include "toolkit/FontStandIns.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace toolkit {

namespace {

// The families are compared as installed, without fontconfig's substitution: a substitute is
// what the stand-ins are for, and each substitution costs more than the whole comparison.
QString FindInstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return family;
    for (const std::string_view standIn : kFontStandIns) {
        const QString name = QString::fromLatin1(standIn.data(), qsizetype(standIn.size()));
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return family;
}

// The layout asks for the same family for every font it sets; the installed families do not
// change while the program runs, which adds no fonts of its own.
QString InstalledFamily(const QString& family) {
    static QHash<QString, QString> found;
    auto known = found.constFind(family);
    if (known == found.constEnd())
        known = found.insert(family, FindInstalledFamily(family));
    return *known;
}

} // namespace

QFont LayoutFont(std::string_view family, int height) {
    QFont font(InstalledFamily(QString::fromUtf8(family.data(), family.size())));
    font.setPixelSize(height);
    // The layout is drawn to the pixel, as in a bitmap face: full hinting gives every glyph a
    // whole-pixel advance and one rendering, so the field's eight characters stand evenly
    // spaced and each caption's glyphs are rasterised once, not once per fraction of a pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace toolkit
