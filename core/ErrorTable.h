#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

// The error table's file name, looked for beside the executable.
inline constexpr std::string_view kErrorTableFileName = "Ulvox_Error.dat";

// How a system writes the directory part of a path: it runs up to and including the last of
// `directoryEnds`, and `delimiter` is appended when it does not end with that character.
struct PathRule {
    std::string_view directoryEnds;
    char delimiter;
};

// Windows: "\" and the drive's ":" end the directory, so "C:x.exe" and "C:\x.exe" both give
// "C:\". A "/" is an ordinary character here: the system reports the executable's path with
// "\" only.
inline constexpr PathRule kWindowsPathRule{"\\:", '\\'};
inline constexpr PathRule kPosixPathRule{"/", '/'};
#ifdef _WIN32
inline constexpr PathRule kSystemPathRule = kWindowsPathRule;
#else
inline constexpr PathRule kSystemPathRule = kPosixPathRule;
#endif

// The path of the error table: the executable's directory by `rule`, with a trailing
// delimiter, followed by kErrorTableFileName. A path without a directory gives the delimiter
// and the file name alone ("/Ulvox_Error.dat", "\Ulvox_Error.dat").
std::string ErrorTablePath(std::string_view executablePath, PathRule rule = kSystemPathRule);

// The lines of a loaded text, as views into the bytes it owns. The bytes live on the heap, so
// moving a list keeps its views valid; copying is not offered.
class LineList {
public:
    LineList() = default;
    // Takes the first `size` bytes of `bytes` (less than 4 GiB) and cuts them as SplitTextLines
    // does.
    LineList(std::unique_ptr<char[]> bytes, std::size_t size);

    LineList(LineList&&) noexcept = default;
    LineList& operator=(LineList&&) noexcept = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // 0-based: line i of the file is [i - 1].
    std::string_view operator[](std::size_t i) const;
    // Every line in order, as views. Counted in 32 bits like the offsets, which keeps the
    // range's iterators plain input iterators for the standard containers.
    auto lines() const {
        return std::views::iota(std::uint32_t{0}, static_cast<std::uint32_t>(size())) |
               std::views::transform([this](std::uint32_t i) { return (*this)[i]; });
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    // Where each line ends; the next one begins after that line's CR, LF or CR LF. An offset
    // of 32 bits instead of a view of 128 keeps the list a small part of the text's size.
    std::vector<std::uint32_t> ends_;
};

// Reads the whole file at `path` with one read and cuts it into lines. While the file is open
// others may read it but not write it. Throws
//   EFOpenError "Cannot open file <path>" when the file is missing, not accessible, not a
//     regular file, or write-locked by another program;
//   EReadError "Cannot read file <path>" when the system reports a failed read;
//   EOutOfMemory "Out of memory" for a file of 2 GiB or more, or when any allocation fails.
// A file that delivers fewer bytes than its size is cut from the bytes read.
LineList LoadErrorTable(const std::string& path);
