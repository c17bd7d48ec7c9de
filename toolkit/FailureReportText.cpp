/*
 * Compares the last byte as unsigned, so bytes from 0x80 up also get a full stop; empty text stays
 * empty.
 */
#include "toolkit/FailureReportText.h"

namespace toolkit {

std::string FailureReportText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace toolkit
