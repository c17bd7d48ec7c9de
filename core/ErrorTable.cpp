#include "core/ErrorTable.h"

#include "core/Exceptions.h"
#include "core/TextLines.h"
#include "os/FileAccess.h"

#include <cstdint>
#include <new>
#include <stdexcept>

namespace {

// The size is a signed 32-bit count; larger files are beyond what the table supports.
constexpr std::int64_t kMaxSize = INT32_MAX;

LineList Load(const std::string& path) {
    const std::unique_ptr<os::SharedReadFile> file = os::OpenSharedForReading(path);
    if (!file)
        throw EFOpenError("Cannot open file " + path);
    if (file->Size() > kMaxSize)
        throw OutOfMemory();
    const auto size = static_cast<std::size_t>(file->Size());
    // Not value-initialised: the read overwrites it, and a large table need not be touched twice.
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const std::int64_t read = file->Read(bytes.get(), size);
    if (read < 0)
        throw EReadError("Cannot read file " + path);
    return LineList(std::move(bytes), static_cast<std::size_t>(read));
}

} // namespace

std::string ErrorTablePath(std::string_view executablePath, PathRule rule) {
    const std::size_t directoryEnd = executablePath.find_last_of(rule.directoryEnds);
    std::string path(directoryEnd == std::string_view::npos
                         ? std::string_view()
                         : executablePath.substr(0, directoryEnd + 1));
    if (path.empty() || path.back() != rule.delimiter)
        path += rule.delimiter;
    path += kErrorTableFileName;
    return path;
}

LineList::LineList(std::unique_ptr<char[]> bytes, std::size_t size)
    : bytes_(std::move(bytes)), size_(size) {
    if (size > UINT32_MAX)
        throw std::length_error("a line list holds less than 4 GiB");
    const std::string_view text(bytes_.get(), size_);
    ends_.reserve(size_ / kShortLine);
    ForEachTextLine(text, [this](std::size_t, std::size_t end) {
        ends_.push_back(static_cast<std::uint32_t>(end));
    });
}

std::string_view LineList::operator[](std::size_t i) const {
    std::size_t begin = 0;
    if (i > 0) {
        // Only a CR, an LF or a CR LF ends a line that another line follows.
        begin = ends_[i - 1] + 1;
        if (bytes_[begin - 1] == '\r' && begin < size_ && bytes_[begin] == '\n')
            ++begin;
    }
    return {bytes_.get() + begin, ends_[i] - begin};
}

LineList LoadErrorTable(const std::string& path) {
    try {
        return Load(path);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory();
    }
}
