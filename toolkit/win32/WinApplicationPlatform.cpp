// The Windows platform of the application object: the program's icon and the message loop.
#include "toolkit/win32/WinApplicationPlatform.h"

#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinFormWindow.h"

namespace toolkit {

namespace {

// The icon resource of the executable in each size the system draws it.
constexpr wchar_t kIconResource[] = L"MAINICON";

HICON LoadProgramIcon(int widthMetric, int heightMetric) {
    // A shared icon belongs to the system, which frees it with the program.
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), kIconResource, IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric),
                                           ::GetSystemMetrics(heightMetric), LR_SHARED));
}

class WinApplicationPlatform : public ApplicationPlatform {
public:
    // COM, through which assistive technology is answered, is joined when it first asks
    // (WinAccessibility), not at start.
    WinApplicationPlatform() = default;

    // The pictures Linux names are one icon resource here, with all its sizes.
    void SetIcon(std::span<const std::string_view> pictures) override {
        (void)pictures;
        SetFormIcons(LoadProgramIcon(SM_CXICON, SM_CYICON),
                     LoadProgramIcon(SM_CXSMICON, SM_CYSMICON));
    }

    // Until the main window, whose destruction posts the end, is closed.
    void Run() override {
        MSG message{};
        while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
};

} // namespace

std::unique_ptr<ApplicationPlatform> StartWinApplication() {
    return std::make_unique<WinApplicationPlatform>();
}

} // namespace toolkit
