#pragma once

#include "toolkit/MaskEdit.h"
#include "toolkit/WinApi.h"
#include "toolkit/WinWindow.h"

namespace toolkit {

// The window of the entry field. For now a place holder that takes the focus and shows the
// field's colour; it neither draws the field's text nor takes keys.
class WinMaskEditWindow : public WinWindow, public FieldWindow {
public:
    WinMaskEditWindow(HWND parent, TMaskEdit& field);

    void ModelChanged() override {}
    void TextChanged() override {}
    std::optional<std::u32string> ClipboardText(std::size_t count) const override;
    void SetClipboardText(std::string_view ansi) override;
};

} // namespace toolkit
