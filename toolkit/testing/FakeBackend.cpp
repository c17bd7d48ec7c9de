/*
 * Stands in for a window system in tests: windows are plain objects that remember what they were
 * told, and the backend lists the dialogs and notices it received. Each window enters itself in
 * its slot as it is made, and Of takes it out again by the same type, which leads a test from a
 * control or form to its fake.
 */
#include "toolkit/testing/FakeBackend.h"

#include "toolkit/ApplicationPlatform.h"
#include "toolkit/Form.h"

#include <cstdio>
#include <cstdlib>

namespace toolkit {

namespace {

class FakeApplicationPlatform final : public ApplicationPlatform {
public:
    void SetIcon(std::span<const std::string_view>) override {}
    // There is no event loop: a test drives the controls itself.
    void Run() override {}
};

// A fake window always stands where a fake was made; anything else is a fault of the test.
template <class Window> Window& Checked(Window* window) {
    if (!window) {
        std::fputs("FakeBackend: a window of another backend\n", stderr);
        // There is no object to return a reference to, so the run ends here.
        std::abort();
    }
    return *window;
}

} // namespace

FakeWindow::FakeWindow() {
    Slot().Fill<FakeWindow>(*this);
}

std::unique_ptr<PlatformWindow> FakeWindow::CreateChildWindow(TWinControl&) {
    return std::make_unique<FakeWindow>();
}

std::unique_ptr<FieldWindow> FakeWindow::CreateFieldWindow(TMaskEdit&) {
    return std::make_unique<FakeWindow>();
}

FakeWindow& FakeWindow::Of(const TWinControl& control) {
    return Checked(control.Window()->Slot().Get<FakeWindow>());
}

FakeFormWindow::FakeFormWindow(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {
    Slot().Fill<FakeFormWindow>(*this);
}

void FakeFormWindow::MoveToScreen(int pixelsPerInch) {
    // Stored before the form is told, so that whatever ScaleChanged sets off reads the new
    // resolution.
    pixelsPerInch_ = pixelsPerInch;
    ScaleChanged();
}

FakeFormWindow& FakeFormWindow::Of(const TForm& form) {
    return Checked(form.Window().Slot().Get<FakeFormWindow>());
}

std::unique_ptr<ApplicationPlatform> FakeBackend::StartApplication() {
    return std::make_unique<FakeApplicationPlatform>();
}

std::unique_ptr<FormWindow> FakeBackend::CreateFormWindow() {
    return std::make_unique<FakeFormWindow>(pixelsPerInch);
}

std::unique_ptr<FontMetrics> FakeBackend::MeasureFont(const TFont& font) {
    return std::make_unique<FakeFontMetrics>(font);
}

std::unique_ptr<TPicture> FakeBackend::LoadPicture(std::string_view resource) {
    // The map's transparent comparison looks up a string_view without making a string.
    const auto found = pictures.find(resource);
    if (found == pictures.end())
        return nullptr;
    return std::make_unique<FakePicture>(found->second.first, found->second.second);
}

void FakeBackend::ShowMessageBox(std::string_view title, std::string_view text) {
    boxes.push_back({std::string(title), std::string(text)});
}

void FakeBackend::ShowErrorDialog(std::string_view message) {
    boxes.push_back({"Error", std::string(message)});
}

void FakeBackend::AccessibleChanged(TControl& control, AccessibleChange change) {
    changes.push_back({&control, change});
}

void FakeBackend::ControlRemoved(TControl& control) {
    // Only the address is kept, which may outlast the control: compare it, do not follow it.
    removed.push_back(&control);
}

} // namespace toolkit
