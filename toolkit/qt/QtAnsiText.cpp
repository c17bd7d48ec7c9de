/*
 * Turns the program's 8-bit text into Qt strings, one UTF-16 unit for each code page byte, so
 * offsets into either match.
 */
#include "toolkit/qt/QtAnsiText.h"

#include "toolkit/AnsiCodePage.h"

#include <QStringDecoder>

namespace toolkit {

QString FromAnsi(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char byte : text) {
        const char32_t c = AnsiToUnicode(static_cast<unsigned char>(byte));
        result.append(QChar(static_cast<char16_t>(c)));
    }
    return result;
}

QString FromMessageText(std::string_view text) {
    // Stateless makes a sequence cut off at the end count as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return utf8.hasError() ? FromAnsi(text) : decoded;
}

} // namespace toolkit
