// A layout font whose family is not installed is drawn in the first installed stand-in, as on
// Linux, not in whatever the system would put in its place.
#include "toolkit/win32/WinFonts.h"

#include "os/windows/Handles.h"
#include "toolkit/FontStandIns.h"

#include <gtest/gtest.h>
#include <string>

using namespace toolkit;

namespace {

std::wstring FaceOf(HFONT font) {
    const os::WindowDC screen;
    const os::FontSelection selection(screen.get(), font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(screen.get(), LF_FACESIZE, face);
    return face;
}

TEST(WinLayoutFont, AFamilyNotInstalledIsDrawnInTheFirstInstalledStandIn) {
    const std::wstring standIn = FaceOf(WinLayoutFont({"DejaVu Sans Condensed", 11, false}));
    if (standIn != L"DejaVu Sans Condensed")
        GTEST_SKIP() << "the first stand-in is not installed here";
    EXPECT_EQ(FaceOf(WinLayoutFont({"No Family Of This Name", 11, false})), standIn);
    EXPECT_EQ(FaceOf(WinLayoutFont({"No Family Of This Name", 17, true})), standIn);
}

TEST(WinLayoutFont, AnInstalledFamilyIsItself) {
    const std::wstring asked = FaceOf(WinLayoutFont({"DejaVu Sans", 11, false}));
    if (asked != L"DejaVu Sans")
        GTEST_SKIP() << "DejaVu Sans is not installed here";
    EXPECT_EQ(FaceOf(WinLayoutFont({"DejaVu Sans", 13, false})), L"DejaVu Sans");
}

} // namespace
