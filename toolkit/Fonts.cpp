#include "toolkit/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace toolkit {

namespace {

// Stand-ins in order of preference. The first draws "0" 13 pixels high at 11 pixels, as the
// layout was designed, and its headings within a few pixels of their designed widths.
const QStringList kStandIns = {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans"};

QString InstalledFamily(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const QString& standIn : kStandIns) {
        if (QFontDatabase::hasFamily(standIn))
            return standIn;
    }
    return family;
}

} // namespace

QFont LayoutFont(std::string_view family, int height) {
    QFont font(InstalledFamily(QString::fromUtf8(family.data(), family.size())));
    font.setPixelSize(height);
    return font;
}

} // namespace toolkit
