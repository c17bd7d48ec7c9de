// What Explorer, the task bar and Task Manager read from the built program: its version
// strings and its icon's images, taken from the executable beside this test.
#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace {

// Keeps this test's own directory, separator included, and appends the program's file name, so
// both must be built into the same directory.
std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the length without the closing NUL, so the resize cuts off the unused rest
    // of the buffer.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + L"DuzarOzedozoULVOX_v1P.exe";
}

// The value of a string of the version resource's US English, Windows-1252 block.
std::wstring VersionString(const std::wstring& name) {
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    // Failures come back as a text in parentheses, so the comparison in the test prints which step
    // went wrong.
    if (size == 0)
        return L"(no version resource)";
    std::vector<std::uint8_t> block(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return L"(unreadable version resource)";
    void* value = nullptr;
    UINT length = 0;
    // Language and code page are in hexadecimal: 0x04E4 is 1252.
    const std::wstring key = L"\\StringFileInfo\\040904E4\\" + name;
    if (!::VerQueryValueW(block.data(), key.c_str(), &value, &length) || length == 0)
        return L"(none)";
    // The length counts the closing NUL: "Duzar Ozedozo" is reported as 14 and gives 13
    // characters. The text lies inside `block`, so it is copied out before that is freed.
    return {static_cast<const wchar_t*>(value), length - 1};
}

TEST(ExecutableResources, VersionStringsNameTheProgramAndItsMaker) {
    EXPECT_EQ(VersionString(L"FileDescription"), L"Duzar Ozedozo ULVOX");
    EXPECT_EQ(VersionString(L"ProductName"), L"Duzar Ozedozo ULVOX");
    EXPECT_EQ(VersionString(L"CompanyName"), L"Duzar Ozedozo");
    EXPECT_EQ(VersionString(L"LegalCopyright"), L"Copyright (C) 2026 Duzar Ozedozo");
    EXPECT_EQ(VersionString(L"OriginalFilename"), L"DuzarOzedozoULVOX_v1P.exe");
}

#pragma pack(push, 2)
// An entry takes 14 bytes in the resource. Without the packing the DWORD would round the size up
// to 16, and the entries after the first would be read from the wrong place.
struct IconGroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bits;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ExecutableResources, IconHasEverySizeFrom16To256AndThe256AsPng) {
    const HMODULE program = ::LoadLibraryExW(
        ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    const HRSRC group =
        ::FindResourceW(program, L"MAINICON", MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* header = static_cast<const WORD*>(::LockResource(::LoadResource(program, group)));
    ASSERT_NE(header, nullptr);
    // Three WORDs come first, the last of them the number of entries, so the entries start 6 bytes
    // in.
    const auto* entries = reinterpret_cast<const IconGroupEntry*>(header + 3);
    std::set<std::pair<int, int>> images; // edge, bits per pixel
    for (WORD i = 0; i < header[2]; ++i) {
        const IconGroupEntry& entry = entries[i];
        // The width is a single byte and cannot hold 256, so 0 stands for it.
        const int edge = entry.width == 0 ? 256 : entry.width;
        images.insert({edge, entry.bits});
        if (edge != 256)
            continue;
        const HRSRC image =
            ::FindResourceW(program, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
        ASSERT_NE(image, nullptr);
        const auto* bytes =
            static_cast<const char*>(::LockResource(::LoadResource(program, image)));
        EXPECT_EQ(std::string(bytes, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    const std::set<std::pair<int, int>> expected{{256, 32}, {64, 32}, {48, 32}, {48, 8},  {32, 32},
                                                 {32, 8},   {24, 32}, {24, 8},  {16, 32}, {16, 8}};
    EXPECT_EQ(images, expected);
    ::FreeLibrary(program);
}

} // namespace
