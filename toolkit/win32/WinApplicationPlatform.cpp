// The Windows platform of the application object: the program's icon and the message loop.
#include "toolkit/ApplicationPlatform.h"
#include "toolkit/Backend.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinFormWindow.h"

#include <ole2.h>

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
    // Assistive technology is answered through COM, which the thread of the windows joins.
    WinApplicationPlatform() : comInitialized_(SUCCEEDED(::OleInitialize(nullptr))) {}
    ~WinApplicationPlatform() override {
        if (comInitialized_)
            ::OleUninitialize();
    }
    WinApplicationPlatform(const WinApplicationPlatform&) = delete;
    WinApplicationPlatform& operator=(const WinApplicationPlatform&) = delete;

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

private:
    bool comInitialized_;
};

} // namespace

std::unique_ptr<ApplicationPlatform> CreateApplicationPlatform() {
    return std::make_unique<WinApplicationPlatform>();
}

} // namespace toolkit
