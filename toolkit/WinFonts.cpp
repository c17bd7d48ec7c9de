#include "toolkit/WinFonts.h"

#include "toolkit/AnsiCodePage.h"

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

HFONT WinLayoutFont(const TFont& font) {
    // A window uses a handful of fonts; they live as long as the program.
    static std::vector<std::pair<TFont, HFONT>> fonts;
    for (const auto& [known, handle] : fonts) {
        if (known == font)
            return handle;
    }
    std::wstring family;
    for (const char c : font.family)
        family += static_cast<wchar_t>(AnsiToUnicode(static_cast<unsigned char>(c)));
    // A negative height asks for the character height, without the internal leading.
    const HFONT handle =
        ::CreateFontW(-font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_DONTCARE, family.c_str());
    if (handle)
        fonts.emplace_back(font, handle);
    return handle ? handle : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace toolkit
