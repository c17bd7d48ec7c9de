#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The clipboard's text, UTF-16, as the system holds it (nullopt when it holds no text), and
// putting text on it.
bool WinClipboardHasText();
std::optional<std::u16string> WinClipboardText();
void SetWinClipboardText(std::u16string_view text);

} // namespace toolkit
