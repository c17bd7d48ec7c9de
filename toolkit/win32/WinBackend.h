#pragma once

#include "toolkit/Backend.h"

namespace toolkit {

// The backend over the Windows API: what it implements of the toolkit's operations, each
// forwarded to the file of its concern.
class WinBackend final : public Backend {
public:
    std::unique_ptr<ApplicationPlatform> StartApplication() override;
    std::unique_ptr<FormWindow> CreateFormWindow() override;
    std::unique_ptr<FontMetrics> MeasureFont(const TFont& font) override;
    std::unique_ptr<TPicture> LoadPicture(std::string_view resource) override;
    bool ClipboardHasText() override;
    std::optional<std::u16string> ClipboardText() override;
    void SetClipboardText(std::u16string_view text) override;
    void ShowMessageBox(std::string_view title, std::string_view text) override;
    void ShowErrorDialog(std::string_view message) override;
    void AccessibleChanged(TControl& control, AccessibleChange change) override;
    void ControlRemoved(TControl& control) override;
};

} // namespace toolkit
