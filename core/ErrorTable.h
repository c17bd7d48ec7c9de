#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The path of the error table: the executable's directory, with a trailing '/', followed by
// "Ulvox_Error.dat". A path without any '/' gives "/Ulvox_Error.dat".
std::string ErrorTablePath(std::string_view executablePath);

// The lines of a loaded text, as views into the bytes it owns. The bytes live on the heap, so
// moving a list keeps its views valid; copying is not offered.
class LineList {
public:
    LineList() = default;
    // Takes the first `size` bytes of `bytes` and cuts them with SplitTextLines.
    LineList(std::unique_ptr<char[]> bytes, std::size_t size);

    LineList(LineList&&) noexcept = default;
    LineList& operator=(LineList&&) noexcept = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    // 0-based: line i of the file is [i - 1].
    std::string_view operator[](std::size_t i) const { return lines_[i]; }
    std::span<const std::string_view> lines() const { return lines_; }

private:
    std::unique_ptr<char[]> bytes_;
    std::vector<std::string_view> lines_;
};

// Reads the whole file at `path` with one read and cuts it into lines. While the file is open
// others may read it but not write it. Throws
//   EFOpenError "Cannot open file <path>" when the file is missing, not accessible, not a
//     regular file, or write-locked by another program;
//   EReadError "Cannot read file <path>" when the system reports a failed read;
//   EOutOfMemory "Out of memory" for a file of 2 GiB or more, or when any allocation fails.
// A file that delivers fewer bytes than its size is cut from the bytes read.
LineList LoadErrorTable(const std::string& path);
