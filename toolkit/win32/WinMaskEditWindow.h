#pragma once

#include "toolkit/MaskEdit.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinWindow.h"

namespace toolkit {

// The Windows window of the entry field: a window of the toolkit with a sunken edge, in which
// the field paints itself as every window paints, the system caret, and the window's keys,
// characters, mouse, focus and context menu turned into calls on the field. Its window text is
// the field's characters, and it answers the queries that readers send an edit; the system
// caret stands at the field's caret.
class WinMaskEditWindow : public WinWindow, public FieldWindow {
public:
    // A child of `parent`, inside the top-level window `root`.
    WinMaskEditWindow(HWND parent, HWND root, TMaskEdit& field);
    ~WinMaskEditWindow() override;

    // `rect` counts from the window's outer corner, the edge included.
    void Invalidate(const TRect& rect) override;
    TRect ClientRect() const override;
    void PlaceCaret(const TRect& caret, bool shown) override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void PaintClient(Canvas& canvas, std::span<const TRect> damage) override;

private:
    bool KeyDown(WPARAM virtualKey);
    void Character(wchar_t unit);
    void MouseDown(int x);
    void ContextMenu(LPARAM screenPoint);
    void FocusIn();
    LRESULT CopyText(WPARAM capacity, LPARAM buffer) const;
    // What a reader asks of an edit: the selection, where characters are, how long the line is.
    LRESULT EditQuery(UINT message, WPARAM wParam, LPARAM lParam) const;
    bool Focused() const { return ::GetFocus() == Handle(); }

    TMaskEdit& field_;
    bool clicking_ = false;
    bool caretShown_ = false;
    // The height of the system caret made for the focus, which a new font changes.
    int caretHeight_ = 0;
};

} // namespace toolkit
