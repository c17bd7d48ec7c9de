// The GDI canvas draws what the controls paint where the window's coordinates say, clipped to
// the damage, in the colours and code page of the layout.
#include "toolkit/win32/WinCanvas.h"

#include "toolkit/Panel.h"
#include "toolkit/Shape.h"
#include "toolkit/win32/WinBackend.h"
#include "toolkit/win32/WinColors.h"
#include "toolkit/win32/WinText.h"
#include "toolkit/win32/WinWindow.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

using namespace toolkit;

namespace {

// The backend that the controls of these tests call.
WinBackend backend;
// Declared after `backend` so that it is built after it and destroyed before it.
BackendInstallation installed(backend);

// A hidden top-level window, destroyed with its owner.
struct HiddenTopLevel {
    // Without WS_VISIBLE the window never appears; it only serves as a parent for the controls'
    // windows.
    HWND handle = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                    nullptr, nullptr);
    HiddenTopLevel() = default;
    HiddenTopLevel(const HiddenTopLevel&) = delete;
    HiddenTopLevel& operator=(const HiddenTopLevel&) = delete;
    ~HiddenTopLevel() {
        if (handle)
            ::DestroyWindow(handle);
    }
};

// The three channels differ, so a mix-up of red and blue would show, and the tests paint nothing
// in this colour on purpose.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

// A 32-bit bitmap of `width` × `height` that shows the window's area from `origin` on,
// filled with kUntouched.
class Surface {
public:
    Surface(int width, int height) : width_(width) {
        BITMAPINFO info{};
        // The negative height puts the top row first in memory. At 32 bits a row needs no padding,
        // so pixel (x, y) is at y * width + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_ =
            os::BitmapHandle(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // The pixels belong to the bitmap and vanish with it, so they are never freed separately.
        bits_ = static_cast<std::uint32_t*>(bits);
        ::SelectObject(dc_.get(), bitmap_.get());
        FillSolid(dc_.get(), {0, 0, width, height}, kUntouched);
    }

    HDC Dc() const { return dc_.get(); }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        // GDI may batch its drawing, so it is flushed before memory is read. The coordinates are
        // not checked and must lie inside the bitmap.
        const std::uint32_t pixel = bits_[y * width_ + x];
        // The bitmap stores red in bits 16 to 23, a COLORREF in the lowest byte: the pixel
        // 0x00D5D8DF becomes 0x00DFD8D5.
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    int width_;
    os::BitmapHandle bitmap_;
    // Declared after bitmap_ so that it is destroyed first: GDI does not delete a bitmap still
    // selected into a device context.
    os::MemoryDC dc_;
    std::uint32_t* bits_ = nullptr;
};

// The controls live in windows of the backend, never shown: the test paints them itself.
struct PanelWithCell {
    // Members are built in this order and each needs the one before it, so they must not be
    // rearranged.
    HiddenTopLevel top;
    WinWindow window{top.handle, top.handle};
    TWinControl root{window};
    TPanel* panel = CreateControl<TPanel>(root, &root, "Panel", 0, 0, 120, 80);
    TShape* cell = CreateControl<TShape>(root, panel, "Cell", 10, 10, 73, 49);
    PanelWithCell() { panel->SetColor(0xDFD8D5); }
};

// `origin` is the window's point that lands on the bitmap's (0, 0). `damage` is in window
// coordinates too, and both the canvas and the control get it.
void Paint(TWinControl& control, Surface& surface, POINT origin, const TRect& damage) {
    const std::array<TRect, 1> damaged{damage};
    WinCanvas canvas(surface.Dc(), origin, damaged);
    control.PaintWindow(canvas, damaged);
}

TEST(WinCanvas, PaintsPanelBevelAndCellInTheWindowsCoordinates) {
    PanelWithCell layout;
    layout.cell->SetBrushColor(clRed);
    Surface surface(120, 80);
    Paint(*layout.panel, surface, {0, 0}, {0, 0, 120, 80});

    struct Expected {
        int x, y;
        COLORREF color;
    };
    // The cell starts at (10, 10) and is 73 by 49, so its last pixel is (82, 58) and (83, 59) is
    // panel again. Its black outline is one pixel wide, so red starts at (11, 11) and ends at (81,
    // 57).
    const Expected expected[] = {
        {0, 0, ToColorRef(clBtnShadow)},
        {119, 0, ToColorRef(clBtnHighlight)},
        {0, 79, ToColorRef(clBtnHighlight)},
        {119, 79, ToColorRef(clBtnHighlight)},
        {5, 5, RGB(0xD5, 0xD8, 0xDF)},
        {10, 10, RGB(0, 0, 0)},
        {82, 58, RGB(0, 0, 0)},
        {11, 11, RGB(255, 0, 0)},
        {81, 57, RGB(255, 0, 0)},
        {83, 59, RGB(0xD5, 0xD8, 0xDF)},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(surface.At(e.x, e.y), e.color) << "at " << e.x << "," << e.y;
}

TEST(WinCanvas, DrawsOnlyTheDamageOfAnAreaThatStartsInsideTheWindow) {
    PanelWithCell layout;
    // The bitmap shows the window from (8, 8) on; only (8, 8)..(30, 30) was damaged.
    Surface surface(100, 70);
    // The last two numbers are a width and a height: the damage ends before (30, 30), which is
    // (22, 22) in the bitmap.
    Paint(*layout.panel, surface, {8, 8}, {8, 8, 22, 22});
    EXPECT_EQ(surface.At(2, 2), RGB(0, 0, 0)); // the cell's corner at (10, 10)
    EXPECT_EQ(surface.At(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(21, 21), RGB(255, 255, 255));
    EXPECT_EQ(surface.At(22, 22), kUntouched);
    // This is (68, 48) in the window, still inside the cell, so only the clipping keeps it
    // unpainted.
    EXPECT_EQ(surface.At(60, 40), kUntouched);
}

TEST(WinCanvas, TextStandsOnItsBaseline) {
    Surface surface(60, 40);
    const std::array<TRect, 1> damage{TRect{0, 0, 60, 40}};
    WinCanvas canvas(surface.Dc(), {0, 0}, damage);
    canvas.SetViewport({0, 0, 60, 40});
    std::unique_ptr<TextCache> cache;
    canvas.SetFont({"MS Sans Serif", 11, false}, cache);
    constexpr int kBaseline = 25;
    // "H" stands flat on the baseline with nothing below it, so its lowest ink is in row 24 and
    // row 25 stays empty.
    canvas.DrawText(10, kBaseline, "HH", clBlack);

    auto rowHasInk = [&](int y) {
        for (int x = 0; x < 60; ++x)
            if (surface.At(x, y) != kUntouched)
                return true;
        return false;
    };
    EXPECT_TRUE(rowHasInk(kBaseline - 1));
    EXPECT_FALSE(rowHasInk(kBaseline));
    EXPECT_TRUE(rowHasInk(kBaseline - canvas.Metrics().Ascent() / 2));
    EXPECT_FALSE(rowHasInk(kBaseline - canvas.Metrics().Ascent() - 1));
    // ASSERT stops at the first stray pixel; EXPECT could report up to 400 of them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(surface.At(x, y), kUntouched) << "ink left of the pen at " << x << "," << y;
}

TEST(WinColors, LayoutAndSystemColours) {
    struct Case {
        TColor color;
        COLORREF expected;
    };
    // A layout colour has red in its lowest byte, as a COLORREF does, so 0xDFD8D5 gives red 0xD5.
    // System colours depend on the user's settings and are therefore asked for at run time.
    const Case cases[] = {
        {clRed, RGB(255, 0, 0)},
        {0xDFD8D5, RGB(0xD5, 0xD8, 0xDF)},
        {clBtnFace, ::GetSysColor(COLOR_BTNFACE)},
        {clBtnShadow, ::GetSysColor(COLOR_BTNSHADOW)},
        {clBtnHighlight, ::GetSysColor(COLOR_BTNHIGHLIGHT)},
        {clWindowText, ::GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToColorRef(c.color), c.expected) << std::hex << c.color;
}

// Texts are the program's code page whatever the system's is; messages are UTF-8 when they
// can be.
TEST(WinText, CodePageAndMessageTexts) {
    // 0x80 is the euro sign, as in Windows-1252. 0x81 has no character there and comes through as
    // U+0081 instead of being dropped.
    EXPECT_EQ(WideFromAnsi("a\x80\xE9\x81"), std::wstring(L"a\u20AC\u00E9\u0081"));
    EXPECT_EQ(WideFromMessage("C:\\\xC3\xA9.dat"), std::wstring(L"C:\\\u00E9.dat"));
    // A lone 0xE9 before "." is not valid UTF-8, so the text is read in the code page and gives
    // the same result as the valid UTF-8 above.
    EXPECT_EQ(WideFromMessage("C:\\\xE9.dat"), std::wstring(L"C:\\\u00E9.dat"));
}

} // namespace
