// The entry field's Windows window under the messages that Windows sends it: keys with the
// characters that translating them produces, the mouse, the focus and the clipboard, checked
// on the field's model. Windows need a display under Wine: without one the tests are skipped.
#include "toolkit/win32/WinMaskEditWindow.h"

#include "core/FilterEntryChar.h"
#include "toolkit/Control.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/win32/WinBackend.h"
#include "toolkit/win32/WinFonts.h"
#include "toolkit/win32/WinWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

using namespace toolkit;

namespace {

// The backend that the controls of these tests call.
WinBackend backend;
BackendInstallation installed(backend);

// A hidden top-level window, whose client area holds the root of the field's controls.
class TopLevelWindow {
public:
    TopLevelWindow() {
        static const ATOM windowClass = [] {
            WNDCLASSEXW description{};
            description.cbSize = sizeof description;
            description.lpfnWndProc = ::DefWindowProcW;
            description.hInstance = ::GetModuleHandleW(nullptr);
            description.lpszClassName = L"UlvoxFieldTestTop";
            return ::RegisterClassExW(&description);
        }();
        if (windowClass)
            hwnd_ = ::CreateWindowExW(0, L"UlvoxFieldTestTop", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                      100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;
    ~TopLevelWindow() {
        if (hwnd_)
            ::DestroyWindow(hwnd_);
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_ = nullptr;
};

// One key as the keyboard gives it: its key-down with the modifiers held, then the characters
// that translating it produces. No key, only characters, is what an input method sends.
struct Stroke {
    WPARAM key = 0;
    std::wstring produces;
    bool shift = false, ctrl = false, alt = false;
};

Stroke Key(WPARAM key, std::wstring produces = {}) {
    return {key, std::move(produces)};
}
Stroke Shift(WPARAM key, std::wstring produces = {}) {
    return {key, std::move(produces), true};
}
Stroke Ctrl(WPARAM key, std::wstring produces = {}) {
    return {key, std::move(produces), false, true};
}
Stroke AltGr(WPARAM key, std::wstring produces) {
    return {key, std::move(produces), false, true, true};
}
Stroke Chars(std::wstring units) {
    return {0, std::move(units)};
}

const Stroke kLeft = Key(VK_LEFT), kRight = Key(VK_RIGHT), kHome = Key(VK_HOME), kEnd = Key(VK_END);

void HoldModifiers(bool shift, bool ctrl, bool alt) {
    BYTE state[256]{};
    ::GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_MENU] = alt ? 0x80 : 0;
    ::SetKeyboardState(state);
}

void PutOnClipboard(HWND owner, const std::optional<std::wstring>& text) {
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    if (text) {
        const std::size_t bytes = (text->size() + 1) * sizeof(wchar_t);
        const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(::GlobalLock(memory), text->c_str(), bytes);
        ::GlobalUnlock(memory);
        ::SetClipboardData(CF_UNICODETEXT, memory);
    }
    ::CloseClipboard();
}

std::wstring ClipboardUnicodeText(HWND owner) {
    std::wstring text;
    if (!::OpenClipboard(owner))
        return L"(clipboard not opened)";
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

class WinMaskEditWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!top_.Handle())
            GTEST_SKIP() << "Wine created no window: its server was started without an X "
                            "display (DISPLAY)";
        client_ = std::make_unique<WinWindow>(top_.Handle(), top_.Handle());
        root_ = std::make_unique<TWinControl>(*client_);
        client_->SetControl(*root_);
        root_->SetBounds(0, 0, 200, 100);
        root_->SetRootFont({"MS Sans Serif", 11});
        field_ = std::make_unique<TMaskEdit>(root_.get());
        field_->SetBounds(8, 8, 57, 21);
        field_->SetText("        ");
        // The program's key filter, which also records what reached it.
        field_->OnKeyPress = [this](TObject*, char& key) {
            seen_ += key;
            key = FilterEntryChar(key);
        };
        field_->OnChange = [this](TObject*) { ++changes_; };
    }
    void TearDown() override { HoldModifiers(false, false, false); }

    HWND Field() const { return WindowOf(*field_)->Handle(); }

    void Send(const std::vector<Stroke>& strokes) {
        for (const Stroke& stroke : strokes) {
            HoldModifiers(stroke.shift, stroke.ctrl, stroke.alt);
            if (stroke.key)
                ::SendMessageW(Field(), WM_KEYDOWN, stroke.key, 1);
            for (const wchar_t unit : stroke.produces)
                ::SendMessageW(Field(), WM_CHAR, unit, 1);
            HoldModifiers(false, false, false);
        }
    }
    void Mouse(UINT message, int x) {
        ::SendMessageW(Field(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                       MAKELPARAM(x, 8));
    }
    // Where position p begins in the client area while every position holds '0'.
    int ZeroLeft(int p) const {
        const HDC dc = ::GetDC(Field());
        const HGDIOBJ old = ::SelectObject(dc, WinLayoutFont(field_->Font()));
        SIZE zero{};
        ::GetTextExtentPoint32W(dc, L"0", 1, &zero);
        ::SelectObject(dc, old);
        ::ReleaseDC(Field(), dc);
        return 1 + p * zero.cx;
    }
    int ZeroMiddle(int p) const { return (ZeroLeft(p) + ZeroLeft(p + 1)) / 2; }
    // The colours of the field's client area as it paints itself.
    std::set<COLORREF> PaintedColours() const {
        RECT client{};
        ::GetClientRect(Field(), &client);
        const HDC screen = ::GetDC(nullptr);
        const HDC dc = ::CreateCompatibleDC(screen);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        const HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageW(Field(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
        std::set<COLORREF> colours;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                colours.insert(::GetPixel(dc, x, y));
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(nullptr, screen);
        return colours;
    }

    const MaskEditModel& Model() const { return field_->Model(); }

    TopLevelWindow top_;
    std::unique_ptr<WinWindow> client_;
    std::unique_ptr<TWinControl> root_;
    std::unique_ptr<TMaskEdit> field_;
    std::string seen_;
    int changes_ = 0;
};

struct KeyCase {
    const char* name;
    std::vector<Stroke> strokes;
    // What the key filter was given, then the field's characters and selection after.
    std::string seen;
    std::string chars;
    int selStart, selLength;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class KeyTest : public WinMaskEditWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Each virtual key the field knows, and the characters that keys produce, as they reach the
// field; what the field then does is tested once for every backend (MaskEditTest). From
// 12345678 with the cursor on the first position.
const KeyCase kKeyCases[] = {
    {"HexDigitsOverwrite", {Key('A', L"a"), Shift('B', L"B")}, "aB", "aB345678", 2, 1},
    {"Enter", {kRight, kRight, Key(VK_RETURN, L"\r")}, "\r", "12045678", 3, 1},
    {"CtrlEnter", {kRight, kRight, Ctrl(VK_RETURN, L"\n")}, "\r", "12045678", 3, 1},
    {"Escape", {kRight, kRight, Key(VK_ESCAPE, L"\x1b")}, "\x1b", "12045678", 3, 1},
    {"CtrlV", {kRight, kRight, Ctrl('V', L"\x16")}, "\x16", "12045678", 3, 1},
    {"CtrlSpaceTypesNothing", {Ctrl(VK_SPACE, L" ")}, "", "12345678", 0, 1},
    {"AltGrCharacter", {AltGr('Q', L"@")}, "@", "02345678", 1, 1},
    {"TabTypesNothing", {Key(VK_TAB, L"\t")}, "", "12345678", 0, 1},
    {"BackspaceInside",
     {kRight, kRight, kRight, kRight, Key(VK_BACK, L"\b")},
     "\b",
     "12305678",
     4,
     1},
    {"CtrlBackspace",
     {kRight, kRight, kRight, kRight, Ctrl(VK_BACK, L"\x7f")},
     "\x7f",
     "12305678",
     4,
     1},
    {"DeleteOnFirst", {Key(VK_DELETE)}, "", "02345678", 0, 1},
    {"EndThenHome", {kEnd, kHome}, "", "12345678", 0, 1},
    {"UpDownDoNothing", {kRight, Key(VK_UP), Key(VK_DOWN)}, "", "12345678", 1, 1},
    {"ShiftLeftFromEnd", {kEnd, Shift(VK_LEFT), Shift(VK_LEFT)}, "", "12345678", 6, 2},
    {"CodePageCharacters", {Chars(L"\u00E9\u20AC")}, "\xE9\x80", "00345678", 2, 1},
    {"SurrogatePairIsOneCharacter", {Chars(L"\U0001F600")}, "?", "02345678", 1, 1},
};

TEST_P(KeyTest, ActsOnTheModel) {
    const KeyCase& c = GetParam();
    ::SetFocus(Field());
    field_->SetText("12345678");
    Send(c.strokes);
    EXPECT_EQ(seen_, c.seen);
    EXPECT_EQ(Model().Chars(), c.chars);
    EXPECT_EQ(Model().SelStart(), c.selStart);
    EXPECT_EQ(Model().SelLength(), c.selLength);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WinMaskEditWindowTest, FocusEnteredSelectsAllAndComingBackKeepsTheCursor) {
    ::SetFocus(Field());
    EXPECT_EQ(Model().SelStart(), 0);
    EXPECT_EQ(Model().SelLength(), MaskEditModel::kPositions);

    Send({kEnd});
    POINT caret{};
    ::GetCaretPos(&caret);
    EXPECT_EQ(caret.x, ZeroLeft(MaskEditModel::kPositions));

    ::SetFocus(top_.Handle());
    ::SetFocus(Field());
    EXPECT_TRUE(Model().AtEnd());
}

// Assistive technology and tools read the window's text: the characters as the field shows
// them, cut to the buffer they are given.
TEST_F(WinMaskEditWindowTest, WindowTextIsTheFieldsCharacters) {
    field_->SetText("8000 0C1");
    EXPECT_EQ(::GetWindowTextLengthW(Field()), 8);
    wchar_t text[16]{};
    EXPECT_EQ(::GetWindowTextW(Field(), text, 16), 8);
    EXPECT_EQ(std::wstring(text), L"800000C1");
    wchar_t shorter[4]{};
    EXPECT_EQ(::GetWindowTextW(Field(), shorter, 4), 3);
    EXPECT_EQ(std::wstring(shorter), L"800");
}

// A reader that follows the system caret finds it at the field's caret, a selection's moving
// end, and asks the field the queries it sends an edit. From 00000000 with the cursor on the
// first position.
TEST_F(WinMaskEditWindowTest, ReadersFindTheCaretAndTheSelectionAsInAnEdit) {
    const struct {
        const char* row;
        std::vector<Stroke> strokes;
        int caret;
        int selStart, selEnd;
    } cases[] = {
        {"cursor on the first", {}, 0, 0, 0},
        {"Right", {kRight}, 1, 1, 1},
        {"End", {kEnd}, 8, 8, 8},
        {"Shift+Right", {Shift(VK_RIGHT)}, 2, 0, 2},
        {"Shift+Right twice", {Shift(VK_RIGHT), Shift(VK_RIGHT)}, 3, 0, 3},
        {"Shift+Left from the end", {kEnd, Shift(VK_LEFT), Shift(VK_LEFT)}, 6, 6, 8},
        {"Shift+Home from the end", {kEnd, Shift(VK_HOME)}, 0, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ::SetFocus(Field());
        field_->SetText("00000000");
        Send({kHome});
        Send(c.strokes);
        POINT caret{};
        ::GetCaretPos(&caret);
        EXPECT_EQ(caret.x, ZeroLeft(c.caret));
        DWORD start = 99, end = 99;
        const LRESULT both = ::SendMessageW(Field(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                            reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, static_cast<DWORD>(c.selStart));
        EXPECT_EQ(end, static_cast<DWORD>(c.selEnd));
        EXPECT_EQ(both, MAKELRESULT(c.selStart, c.selEnd));
        // The character under the caret's point is the caret's offset.
        EXPECT_EQ(LOWORD(::SendMessageW(Field(), EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y))),
                  c.caret);
    }
    for (int p = 0; p < MaskEditModel::kPositions; ++p) {
        const LRESULT at = ::SendMessageW(Field(), EM_POSFROMCHAR, p, 0);
        EXPECT_EQ(static_cast<short>(LOWORD(at)), ZeroLeft(p));
        EXPECT_EQ(LOWORD(::SendMessageW(Field(), EM_CHARFROMPOS, 0, MAKELPARAM(ZeroMiddle(p), 8))),
                  p);
    }
    EXPECT_EQ(::SendMessageW(Field(), EM_POSFROMCHAR, MaskEditModel::kPositions, 0), -1);
    EXPECT_EQ(LOWORD(::SendMessageW(Field(), EM_CHARFROMPOS, 0, MAKELPARAM(500, 8))),
              MaskEditModel::kPositions);
    EXPECT_EQ(::SendMessageW(Field(), EM_LINEFROMCHAR, 5, 0), 0);
    EXPECT_EQ(::SendMessageW(Field(), EM_LINELENGTH, 0, 0), MaskEditModel::kPositions);
    EXPECT_EQ(::SendMessageW(Field(), EM_GETLINECOUNT, 0, 0), 1);
}

TEST_F(WinMaskEditWindowTest, ClickPlacesTheCursorAndDragSelects) {
    Mouse(WM_LBUTTONDOWN, ZeroMiddle(2));
    // A click gives the focus without selecting everything.
    EXPECT_EQ(::GetFocus(), Field());
    EXPECT_EQ(Model().SelStart(), 2);
    EXPECT_EQ(Model().SelLength(), 1);

    Mouse(WM_MOUSEMOVE, ZeroMiddle(5));
    Mouse(WM_LBUTTONUP, ZeroMiddle(5));
    EXPECT_EQ(Model().SelStart(), 2);
    EXPECT_EQ(Model().SelLength(), 4);
    EXPECT_EQ(::GetCapture(), nullptr);

    // Moving without the button pressed selects nothing more.
    Mouse(WM_MOUSEMOVE, ZeroMiddle(7));
    EXPECT_EQ(Model().SelLength(), 4);

    Mouse(WM_LBUTTONDOWN, ZeroLeft(MaskEditModel::kPositions) + 2);
    Mouse(WM_LBUTTONUP, ZeroLeft(MaskEditModel::kPositions) + 2);
    EXPECT_TRUE(Model().AtEnd());
}

TEST_F(WinMaskEditWindowTest, PaintsTheSelectionOnlyWhileFocused) {
    ::SetFocus(Field());
    const std::set<COLORREF> focused = PaintedColours();
    EXPECT_TRUE(focused.count(::GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(focused.count(::GetSysColor(COLOR_HIGHLIGHTTEXT)));

    ::SetFocus(top_.Handle());
    const std::set<COLORREF> unfocused = PaintedColours();
    EXPECT_FALSE(unfocused.count(::GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(unfocused.count(::GetSysColor(COLOR_WINDOW)));
    // The characters' ink, smoothed at its edges, lies nearer the text colour than the
    // window's somewhere.
    const auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    EXPECT_TRUE(std::any_of(unfocused.begin(), unfocused.end(), [&](COLORREF c) {
        return distance(c, ::GetSysColor(COLOR_WINDOWTEXT)) <
               distance(c, ::GetSysColor(COLOR_WINDOW));
    }));
}

struct PasteCase {
    const char* name;
    std::optional<std::wstring> clipboard;
    std::vector<Stroke> toPosition;
    std::string chars;
    int selStart, selLength;
};

// One test for the whole clipboard: the test programs run side by side and share it.
TEST_F(WinMaskEditWindowTest, ClipboardBothWays) {
    // From 12345678 with the cursor on the first position, pasted with Shift+Insert.
    const PasteCase pastes[] = {
        {"LettersAsTheyAre", L"xyz", {}, "xyz45678", 3, 1},
        {"NoText", std::nullopt, {kRight, kRight, kRight}, "12305678", 3, 1},
        {"SurrogatePairIsOneCharacter", L"a\U0001F600b", {}, "a0b45678", 3, 1},
        {"BeyondTheEnd", L"DEADBEEF12", {kRight, kRight}, "12DEADBE", 8, 0},
    };
    ::SetFocus(Field());
    for (const PasteCase& c : pastes) {
        SCOPED_TRACE(c.name);
        PutOnClipboard(top_.Handle(), c.clipboard);
        field_->SetText("12345678");
        Send(c.toPosition);
        Send({Shift(VK_INSERT)});
        EXPECT_EQ(Model().Chars(), c.chars);
        EXPECT_EQ(Model().SelStart(), c.selStart);
        EXPECT_EQ(Model().SelLength(), c.selLength);
    }

    // Copied and cut characters go as the code page's characters.
    field_->SetText("\xE9\x80"
                    "345678");
    Send({Ctrl(VK_INSERT)});
    EXPECT_EQ(ClipboardUnicodeText(top_.Handle()), L"\u00E9");
    Send({Shift(VK_END), Shift(VK_DELETE)});
    EXPECT_EQ(ClipboardUnicodeText(top_.Handle()), L"\u00E9\u20AC345678");
    EXPECT_EQ(Model().Chars(), "00000000");
}

} // namespace
