#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The clipboard's text, UTF-16, as Qt holds it (nullopt when it holds no text), and putting
// text on it.
bool QtClipboardHasText();
std::optional<std::u16string> QtClipboardText();
void SetQtClipboardText(std::u16string_view text);

} // namespace toolkit
