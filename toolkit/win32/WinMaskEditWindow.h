#pragma once

#include "toolkit/MaskEdit.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinWindowClass.h"

namespace toolkit {

// The Windows window of the entry field: a child window with a sunken edge in which the field
// paints itself, the system caret, and the window's keys, characters, mouse, focus and context
// menu turned into calls on the field. Its window text is the field's characters, and it answers
// the queries that readers send an edit; the system caret stands at the field's caret.
class WinMaskEditWindow : public FieldWindow, public WinMessageTarget {
public:
    // A child of `parent`, inside the top-level window `root`.
    WinMaskEditWindow(HWND parent, HWND root, TMaskEdit& field);
    ~WinMaskEditWindow() override;
    WinMaskEditWindow(const WinMaskEditWindow&) = delete;
    WinMaskEditWindow& operator=(const WinMaskEditWindow&) = delete;

    HWND Handle() const { return hwnd_; }

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;
    TRect ClientRect() const override;
    void PlaceCaret(const TRect& caret, bool shown) override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool KeyDown(WPARAM virtualKey);
    void Character(wchar_t unit);
    void MouseDown(int x);
    void ContextMenu(LPARAM screenPoint);
    void FocusIn();
    void Paint(HDC dc, const RECT& damage);
    LRESULT CopyText(WPARAM capacity, LPARAM buffer) const;
    // What a reader asks of an edit: the selection, where characters are, how long the line is.
    LRESULT EditQuery(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool Focused() const { return ::GetFocus() == hwnd_; }

    TMaskEdit& field_;
    HWND root_ = nullptr;
    HWND hwnd_ = nullptr;
    // Until the field is built, what its window hears is the system's alone.
    bool attached_ = false;
    bool clicking_ = false;
    bool caretShown_ = false;
};

} // namespace toolkit
