#include "os/FileAccess.h"

#include "os/windows/Handles.h"
#include "os/windows/WideText.h"

#include <windows.h>

namespace os {

namespace {

class WindowsSharedReadFile : public SharedReadFile {
public:
    explicit WindowsSharedReadFile(HANDLE handle) : file_(handle) {}

    // Whether the handle is a file on a disk, not a directory, and its size is known.
    bool Opened() {
        if (!file_.valid() || ::GetFileType(file_.get()) != FILE_TYPE_DISK)
            return false;
        BY_HANDLE_FILE_INFORMATION information{};
        if (!::GetFileInformationByHandle(file_.get(), &information) ||
            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return false;
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(file_.get(), &size))
            return false;
        size_ = size.QuadPart;
        return true;
    }

    std::int64_t Size() const override { return size_; }

    std::int64_t Read(char* buffer, std::size_t size) override {
        // ReadFile counts in 32 bits: large reads go in pieces.
        constexpr std::size_t kPiece = 1u << 30;
        std::size_t done = 0;
        while (done < size) {
            const std::size_t wanted = size - done < kPiece ? size - done : kPiece;
            DWORD n = 0;
            if (!::ReadFile(file_.get(), buffer + done, static_cast<DWORD>(wanted), &n, nullptr))
                return -1;
            if (n == 0)
                break;
            done += n;
        }
        return static_cast<std::int64_t>(done);
    }

private:
    Handle file_;
    std::int64_t size_ = 0;
};

} // namespace

std::unique_ptr<SharedReadFile> OpenSharedForReading(const std::string& path) {
    const std::optional<std::wstring> widePath = WideFromUtf8(path);
    if (!widePath)
        return nullptr;
    // Sharing only reading is exactly "others may read it, not write it": the open fails while
    // another handle has the file open for writing, and keeps anyone from opening it so later.
    auto file = std::make_unique<WindowsSharedReadFile>(
        ::CreateFileW(widePath->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file->Opened())
        return nullptr;
    return file;
}

} // namespace os
