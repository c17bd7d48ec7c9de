#include "toolkit/WinFonts.h"

#include "toolkit/WinGdi.h"
#include "toolkit/WinText.h"

#include <utility>
#include <vector>

namespace toolkit {

namespace {

// GetDpiForSystem exists from Windows 10 1607 on; older systems and Wine's older releases
// answer through the screen's device context.
int SystemDpi() {
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    if (const HMODULE user32 = ::GetModuleHandleW(L"user32.dll")) {
        if (const FARPROC proc = ::GetProcAddress(user32, "GetDpiForSystem")) {
            // Through a function type that any other converts to without a warning.
            const auto function =
                reinterpret_cast<GetDpiForSystemFunction>(reinterpret_cast<void (*)()>(proc));
            if (const UINT dpi = function(); dpi > 0)
                return static_cast<int>(dpi);
        }
    }
    const ScreenDC screen;
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

TFont windowFont;

FontHandle CreateLayoutFont(const TFont& font) {
    std::wstring family = WideFromAnsi(font.family);
    if (family.size() >= LF_FACESIZE)
        family.resize(LF_FACESIZE - 1);
    return FontHandle(::CreateFontW(-font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_DONTCARE, family.c_str()));
}

} // namespace

int WinScreenDpi() {
    static const int dpi = SystemDpi();
    return dpi;
}

void SetWinWindowFont(const TFont& font) {
    windowFont = font;
}

HFONT WinLayoutFont(const TFont& font) {
    TFont realised = font;
    if (font == windowFont)
        realised.height = ::MulDiv(font.height, WinScreenDpi(), 96);
    // A window has a handful of fonts: a list is all the lookup needs.
    static std::vector<std::pair<TFont, FontHandle>> fonts;
    for (const auto& [known, handle] : fonts)
        if (known == realised)
            return handle.get();
    fonts.emplace_back(realised, CreateLayoutFont(realised));
    HFONT created = fonts.back().second.get();
    return created ? created : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace toolkit
