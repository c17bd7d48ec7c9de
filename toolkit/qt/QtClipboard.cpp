/*
 * Passes text between the program and the system clipboard as UTF-16, going through
 * QGuiApplication, which must exist before any call here.
 */
#include "toolkit/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace toolkit {

bool QtClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::optional<std::u16string> QtClipboardText() {
    if (!QtClipboardHasText())
        return std::nullopt;
    const QString text = QGuiApplication::clipboard()->mimeData()->text();
    // The explicit size, not a terminator, sets the length, so a null character inside the text is
    // kept.
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

void SetQtClipboardText(std::u16string_view text) {
    QGuiApplication::clipboard()->setText(
        QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
}

} // namespace toolkit
