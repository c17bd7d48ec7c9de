/*
 * Loads a bitmap resource of the executable and wraps it as a picture that owns the GDI handle and
 * answers its size from values read once at construction.
 */
#include "toolkit/win32/WinPictures.h"

#include "os/windows/WideText.h"

namespace toolkit {

WinPicture::WinPicture(os::BitmapHandle bitmap) : bitmap_(std::move(bitmap)) {
    Slot().Fill<const WinPicture>(*this);
    BITMAP info{};
    // A failed query leaves both sizes at 0.
    if (::GetObjectW(bitmap_.get(), sizeof info, &info) == sizeof info) {
        width_ = info.bmWidth;
        // A negative height loses its sign: -56 becomes 56.
        height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    }
}

std::unique_ptr<TPicture> LoadWinPicture(std::string_view resource) {
    const auto name = os::WideFromUtf8(resource);
    if (!name)
        return nullptr;
    os::BitmapHandle bitmap(static_cast<HBITMAP>(::LoadImageW(
        ::GetModuleHandleW(nullptr), name->c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap)
        return nullptr;
    return std::make_unique<WinPicture>(std::move(bitmap));
}

} // namespace toolkit
