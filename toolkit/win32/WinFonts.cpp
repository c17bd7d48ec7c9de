#include "toolkit/win32/WinFonts.h"

#include "os/windows/Handles.h"
#include "toolkit/FontStandIns.h"
#include "toolkit/win32/WinText.h"

#include <utility>
#include <vector>

namespace toolkit {

namespace {

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool Installed(const std::wstring& family) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    family.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    const os::WindowDC screen;
    ::EnumFontFamiliesExW(screen.get(), &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The family itself where it is installed, else the first stand-in that is: the system would
// put some other font in its place, which need not measure as the layout was designed.
std::wstring InstalledFamily(const std::string& family) {
    static std::vector<std::pair<std::string, std::wstring>> found;
    for (const auto& [asked, installed] : found)
        if (asked == family)
            return installed;
    std::wstring installed = WideFromAnsi(family);
    if (installed.size() >= LF_FACESIZE)
        installed.resize(LF_FACESIZE - 1);
    if (!Installed(installed)) {
        for (const std::string_view standIn : kFontStandIns) {
            const std::wstring name = WideFromAnsi(standIn);
            if (Installed(name)) {
                installed = name;
                break;
            }
        }
    }
    found.emplace_back(family, installed);
    return installed;
}

os::FontHandle CreateLayoutFont(const TFont& font) {
    const std::wstring family = InstalledFamily(font.family);
    return os::FontHandle(::CreateFontW(-font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                                        FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                        DEFAULT_PITCH | FF_DONTCARE, family.c_str()));
}

} // namespace

HFONT WinLayoutFont(const TFont& font) {
    // A window has a handful of fonts: a list is all the lookup needs. The handles are the
    // system's fonts, not a form's state: any form asking for the same font shares one.
    static std::vector<std::pair<TFont, os::FontHandle>> fonts;
    for (const auto& [known, handle] : fonts)
        if (known == font)
            return handle.get();
    fonts.emplace_back(font, CreateLayoutFont(font));
    HFONT created = fonts.back().second.get();
    return created ? created : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

} // namespace toolkit
