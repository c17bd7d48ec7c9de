#pragma once

#include "toolkit/FieldLook.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/win32/WinApi.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The Windows window of the entry field: a child window of its own class that paints the
// field's model with GDI and turns the window's keys, characters, mouse, focus and clipboard
// into calls on the field. The rules themselves are the field's and its model's.
class WinMaskEditWindow : public PlatformWindow, public FieldWindow {
public:
    WinMaskEditWindow(HWND parent, TMaskEdit& field);
    ~WinMaskEditWindow() override;
    WinMaskEditWindow(const WinMaskEditWindow&) = delete;
    WinMaskEditWindow& operator=(const WinMaskEditWindow&) = delete;

    HWND Handle() const { return hwnd_; }

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;
    std::unique_ptr<PlatformWindow> CreateChild(TWinControl&) override { return nullptr; }
    std::unique_ptr<PlatformWindow> CreateField(TMaskEdit&) override { return nullptr; }
    std::unique_ptr<FontMetrics> Metrics(const TFont& font) const override;
    std::unique_ptr<TPicture> LoadPicture(std::string_view) const override { return nullptr; }
    void AccessibleChanged(TControl&, AccessibleChange) override {}
    void ControlRemoved(TControl&) override {}

    void ModelChanged() override;
    // Assistive technology is told; the repaint follows from ModelChanged.
    void TextChanged() override;
    std::optional<std::u32string> ClipboardText(std::size_t count) const override;
    void SetClipboardText(std::string_view ansi) override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool KeyDown(WPARAM virtualKey);
    void Character(wchar_t unit);
    void MouseDown(int x);
    void ContextMenu(LPARAM screenPoint);
    void FocusIn();
    void FocusOut();
    void Paint(HDC dc) const;

    // Where each position's character begins, and the end, in client coordinates.
    using CharLefts = std::array<int, MaskEditModel::kPositions + 1>;
    CharLefts MeasureCharLefts() const;
    int PositionAt(int x) const;
    // The top of the text line and its height.
    int TextTop() const;
    int TextHeight() const;
    // How far the ink of any of these characters may reach beyond its own box.
    int Overhang(const std::string& chars) const;
    bool Focused() const { return ::GetFocus() == hwnd_; }

    FieldLook CurrentLook() const;
    // Repaints what differs from the look last asked for: from the first position whose
    // character or highlight changed to the right edge. Nothing when nothing changed.
    void InvalidateChanged();
    // The system caret stands at the end while the cursor is there; on a position the
    // highlight shows the cursor.
    void PlaceCaret();

    const MaskEditModel& Model() const { return field_.Model(); }

    TMaskEdit& field_;
    HWND hwnd_ = nullptr;
    int pressPosition_ = -1;
    bool everFocused_ = false;
    bool clicking_ = false;
    bool caretShown_ = false;
    wchar_t highSurrogate_ = 0;
    FieldLook requested_;
};

} // namespace toolkit
