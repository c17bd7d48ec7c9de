// The form's top-level window: placed at its designed outer bounds, never showing less than the
// client area at first, and scrolling the client area once the user makes it smaller.
#include "toolkit/win32/WinFormWindow.h"

#include "toolkit/win32/WinDpi.h"

#include <gtest/gtest.h>

using namespace toolkit;

namespace {

RECT WindowRect(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

RECT ClientRect(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return r;
}

// Where the client area's window lies in the form's client area.
RECT ClientWindowPlace(const WinFormWindow& form) {
    RECT r = WindowRect(form.Client().Handle());
    ::MapWindowPoints(HWND_DESKTOP, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Under Wine without a display no window can be made: the tests that need one are skipped
// there and run where the end-to-end tests give them one.
#define SKIP_WITHOUT_WINDOWS(form)                                                                 \
    if (!(form).Handle())                                                                          \
    GTEST_SKIP() << "no window can be created here (no display)"

int OnScreen(int pixels) {
    return ::MulDiv(pixels, WinSystemDpi(), 96);
}

TEST(WinFormWindow, KeepsTheDesignedOuterBoundsUnlessTheClientAreaNeedsMore) {
    struct Case {
        const char* name;
        int clientWidth, clientHeight;
    };
    // The window's own client area, and one larger than the designed frame holds.
    const Case cases[] = {{"designed", 345, 511}, {"larger", 600, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinFormWindow form;
        SKIP_WITHOUT_WINDOWS(form);
        form.SetDesignedBounds({621, 184, 368, 554});
        form.SetClientSize(c.clientWidth, c.clientHeight);

        const RECT outer = WindowRect(form.Handle());
        EXPECT_EQ(outer.left, 621);
        EXPECT_EQ(outer.top, 184);
        EXPECT_GE(outer.right - outer.left, OnScreen(368));
        EXPECT_GE(outer.bottom - outer.top, OnScreen(554));
        const RECT client = ClientRect(form.Handle());
        EXPECT_GE(client.right, c.clientWidth);
        EXPECT_GE(client.bottom, c.clientHeight);
        const RECT place = ClientWindowPlace(form);
        EXPECT_EQ(place.left, 0);
        EXPECT_EQ(place.top, 0);
        EXPECT_EQ(place.right, c.clientWidth);
        EXPECT_EQ(place.bottom, c.clientHeight);
    }
    WinFormWindow designed;
    designed.SetDesignedBounds({621, 184, 368, 554});
    designed.SetClientSize(345, 511);
    const RECT outer = WindowRect(designed.Handle());
    EXPECT_EQ(outer.right - outer.left, OnScreen(368));
    EXPECT_EQ(outer.bottom - outer.top, OnScreen(554));
}

TEST(WinFormWindow, ScrollsTheClientAreaOnceTheWindowIsSmaller) {
    WinFormWindow form;
    SKIP_WITHOUT_WINDOWS(form);
    form.SetDesignedBounds({621, 184, 368, 554});
    form.SetClientSize(345, 511);
    ::SetWindowPos(form.Handle(), nullptr, 0, 0, 200, 250, SWP_NOMOVE | SWP_NOZORDER);

    const RECT client = ClientRect(form.Handle());
    ASSERT_LT(client.bottom, 511);
    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    ::SendMessageW(form.Handle(), WM_HSCROLL, SB_BOTTOM, 0);
    RECT place = ClientWindowPlace(form);
    // Scrolled to the end, the client area's last row and column are the window's last.
    EXPECT_EQ(place.bottom, client.bottom);
    EXPECT_EQ(place.right, client.right);
    EXPECT_EQ(place.bottom - place.top, 511); // moved, never stretched

    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_TOP, 0);
    ::SendMessageW(form.Handle(), WM_HSCROLL, SB_TOP, 0);
    place = ClientWindowPlace(form);
    EXPECT_EQ(place.left, 0);
    EXPECT_EQ(place.top, 0);

    // Made large again, nothing is left scrolled away.
    ::SendMessageW(form.Handle(), WM_VSCROLL, SB_BOTTOM, 0);
    ::SetWindowPos(form.Handle(), nullptr, 0, 0, 800, 800, SWP_NOMOVE | SWP_NOZORDER);
    place = ClientWindowPlace(form);
    EXPECT_EQ(place.top, 0);
}

TEST(WinFormWindow, TitleIsTheCodePagesText) {
    WinFormWindow form;
    SKIP_WITHOUT_WINDOWS(form);
    form.SetCaption("Duzar \x80 ULVOX");
    wchar_t title[64] = {};
    ::GetWindowTextW(form.Handle(), title, 64);
    EXPECT_EQ(std::wstring(title), std::wstring(L"Duzar \u20AC ULVOX"));
}

} // namespace
