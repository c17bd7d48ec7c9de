#pragma once

#include "toolkit/Backend.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/FormWindow.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/Picture.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// A backend for the portable toolkit's tests: it answers every operation from memory and
// records what it was asked, with no window system, so that those tests run alike on every
// system. A test installs it for its own length:
//
//     FakeBackend backend;
//     BackendInstallation installed(backend);
namespace toolkit {

class TForm;

// A rectangle as a test's failure message shows it.
inline void PrintTo(const TRect& r, std::ostream* out) {
    *out << '{' << r.left << ", " << r.top << ", " << r.width << ", " << r.height << '}';
}

// Every character (height + 1) / 2 pixels wide, a pixel more in bold; a line `height` + 2
// high with the baseline at `height` - 1; the ink of 'f' reaches a pixel past its advance on the
// right. For the layout's 11-pixel font: 6 pixels a character, 13 a line.
class FakeFontMetrics : public FontMetrics {
public:
    explicit FakeFontMetrics(const TFont& font) : font_(font) {}

    int Advance(std::string_view text) const override {
        return CharWidth() * static_cast<int>(text.size());
    }
    int RightOverhang(char c) const override { return c == 'f' ? 1 : 0; }
    int LeftOverhang(char) const override { return 0; }
    int AverageCharWidth() const override { return CharWidth(); }
    int Height() const override { return font_.height + 2; }
    int Ascent() const override { return font_.height - 1; }
    int UnderlinePosition() const override { return 1; }
    int LineThickness() const override { return 1; }

private:
    int CharWidth() const { return (font_.height + 1) / 2 + (font_.bold ? 1 : 0); }

    TFont font_;
};

// A window of any control, the entry field's included: what the toolkit asked of it.
class FakeWindow final : public FieldWindow {
public:
    FakeWindow();

    void SetBounds(const TRect& rect) override { bounds = rect; }
    void Invalidate(const TRect& rect) override { invalidated.push_back(rect); }
    std::unique_ptr<PlatformWindow> CreateChildWindow(TWinControl& control) override;
    std::unique_ptr<FieldWindow> CreateFieldWindow(TMaskEdit& field) override;
    // A frame of 2 pixels around the client area.
    TRect ClientRect() const override { return {2, 2, bounds.width - 4, bounds.height - 4}; }
    void PlaceCaret(const TRect& rect, bool shown) override {
        caret = rect;
        caretShown = shown;
    }

    // The fake window that shows `control`.
    static FakeWindow& Of(const TWinControl& control);

    TRect bounds;
    std::vector<TRect> invalidated;
    TRect caret;
    bool caretShown = false;
};

// A form's window on a screen of `pixelsPerInch`, its text measured in FakeFontMetrics.
class FakeFormWindow final : public FormWindow {
public:
    explicit FakeFormWindow(int pixelsPerInch);

    PlatformWindow& ClientWindow() override { return client_; }
    void SetClientControl(TWinControl* root) override { (void)root; }
    void SetName(std::string_view name) override { (void)name; }
    void SetCaption(std::string_view text) override { caption = text; }
    void SetDesignedBounds(const TRect& outer) override { designedBounds = outer; }
    void SetColor(TColor color) override { (void)color; }
    void SetFont(const TFont& shown) override { font = shown; }
    int TextHeight() const override { return FakeFontMetrics(font).Height(); }
    int PixelsPerInch() const override { return pixelsPerInch_; }
    void SetClientSize(int width, int height) override { clientSize = {0, 0, width, height}; }
    void Show() override { shown = true; }

    // The window moved to a screen of another resolution, and tells its form.
    void MoveToScreen(int pixelsPerInch);

    // The fake window that shows `form`.
    static FakeFormWindow& Of(const TForm& form);

    std::string caption;
    TRect designedBounds;
    TFont font;
    TRect clientSize;
    bool shown = false;

private:
    FakeWindow client_;
    int pixelsPerInch_;
};

// A picture of a given size.
class FakePicture final : public TPicture {
public:
    FakePicture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_, height_;
};

class FakeBackend final : public Backend {
public:
    std::unique_ptr<ApplicationPlatform> StartApplication() override;
    std::unique_ptr<FormWindow> CreateFormWindow() override;
    std::unique_ptr<FontMetrics> MeasureFont(const TFont& font) override;
    std::unique_ptr<TPicture> LoadPicture(std::string_view resource) override;
    bool ClipboardHasText() override { return clipboard.has_value(); }
    std::optional<std::u16string> ClipboardText() override { return clipboard; }
    void SetClipboardText(std::u16string_view text) override { clipboard = std::u16string(text); }
    void ShowMessageBox(std::string_view title, std::string_view text) override;
    void ShowErrorDialog(std::string_view message) override;
    void AccessibleChanged(TControl& control, AccessibleChange change) override;
    void ControlRemoved(TControl& control) override;

    // The screen's resolution of the form windows made from now on.
    int pixelsPerInch = 96;
    // The pictures compiled in, by resource name, with their sizes; any other is missing.
    std::map<std::string, std::pair<int, int>, std::less<>> pictures;
    std::optional<std::u16string> clipboard;

    struct Box {
        std::string title, text;
        bool operator==(const Box&) const = default;
    };
    std::vector<Box> boxes;
    struct Change {
        const TControl* control;
        AccessibleChange change;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    std::vector<const TControl*> removed;
};

} // namespace toolkit
