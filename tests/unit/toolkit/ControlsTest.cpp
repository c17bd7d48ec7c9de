// The portable controls on the fake backend: a label fitting its caption, a window painting its
// graphic children, and what the controls tell assistive technology through the backend.
#include "toolkit/Accessibility.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Shape.h"
#include "toolkit/testing/FakeBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace toolkit;

namespace {

struct Host {
    FakeBackend backend;
    BackendInstallation installed{backend};
    FakeWindow window;
    TWinControl root{window};

    Host() {
        root.SetRootFont({"MS Sans Serif", 11});
        root.SetBounds(0, 0, 300, 200);
    }
    template <class Control> Control* Create(TWinControl* parent, TRect b) {
        return CreateControl<Control>(root, parent, "", b.left, b.top, b.width, b.height);
    }
};

struct FitCase {
    const char* name;
    bool autoSize, wordWrap, bold;
    TRect fitted;
};

void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}

class LabelFit : public ::testing::TestWithParam<FitCase> {};

// "&Code" shows four characters: (11 + 1) / 2 = 6 pixels each in the fake's font, a pixel more
// in bold, on a line of 13.
TEST_P(LabelFit, TakesTheSizeOfItsShownCaptionUnlessFixedOrWrapped) {
    const FitCase& c = GetParam();
    Host host;
    auto* label = host.Create<TLabel>(&host.root, {10, 20, 100, 40});
    label->SetWordWrap(c.wordWrap);
    label->SetAutoSize(c.autoSize);
    if (c.bold)
        label->SetFont("MS Sans Serif", 11, true, clWindowText);
    // The box as designed, which the caption then fits or keeps.
    label->SetBounds(10, 20, 100, 40);
    label->SetCaption("&Code");
    EXPECT_EQ(label->BoundsRect(), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelFit,
    ::testing::Values(FitCase{"auto_sized", true, false, false, {10, 20, 24, 13}},
                      FitCase{"auto_sized_bold", true, false, true, {10, 20, 28, 13}},
                      FitCase{"fixed", false, false, false, {10, 20, 100, 40}},
                      FitCase{"word_wrapped", true, true, false, {10, 20, 100, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

// While its window's layout loads, a label keeps its designed box: it is fitted once, after the
// layout is scaled.
TEST(LabelFitWhileLoading, WaitsUntilTheLayoutIsLoaded) {
    FakeBackend backend;
    BackendInstallation installed(backend);
    TForm form;
    form.SetFont("MS Sans Serif", 11);
    auto* label = CreateControl<TLabel>(*form.Client(), form.Client(), "", 10, 20, 100, 40);
    label->SetCaption("Code");
    EXPECT_EQ(label->BoundsRect(), (TRect{10, 20, 100, 40}));
    form.AfterConstruction();
    EXPECT_EQ(label->BoundsRect(), (TRect{10, 20, 24, 13}));
}

// Records where each control was painted: the viewport of every fill.
class ViewportCanvas : public Canvas {
public:
    void FillRect(const TRect&, TColor) override {
        if (painted.empty() || painted.back() != viewport_)
            painted.push_back(viewport_);
    }
    void DrawText(int, int, std::string_view, TColor) override {}
    void DrawPicture(const TRect&, const TPicture&) override {}
    TColor Resolve(TColor color) const override { return color; }
    void SetFont(const TFont&, std::unique_ptr<TextCache>&) override {}
    const FontMetrics& Metrics() const override { return metrics_; }
    void SetViewport(const TRect& bounds) override { viewport_ = bounds; }

    std::vector<TRect> painted;

private:
    FakeFontMetrics metrics_{{"MS Sans Serif", 11}};
    TRect viewport_;
};

// A window paints itself, then each graphic child that the damage touches, in creation order;
// a windowed child paints itself in its own window.
TEST(WindowPaint, PaintsTheGraphicChildrenTheDamageTouches) {
    Host host;
    auto* panel = host.Create<TPanel>(&host.root, {0, 0, 300, 200});
    host.Create<TShape>(panel, {10, 10, 20, 20});
    host.Create<TPanel>(panel, {40, 10, 20, 20});
    host.Create<TShape>(panel, {70, 10, 20, 20});
    host.Create<TShape>(panel, {100, 10, 20, 20});

    ViewportCanvas canvas;
    const TRect damage[] = {{15, 15, 1, 1}, {95, 0, 10, 5}, {105, 25, 1, 1}};
    panel->PaintWindow(canvas, damage);
    EXPECT_EQ(canvas.painted,
              (std::vector<TRect>{{0, 0, 300, 200}, {10, 10, 20, 20}, {100, 10, 20, 20}}));
}

// Assistive technology hears, through the backend, of each change of what it reads of a
// graphic control, and of nothing that did not change; of a graphic control's end; and of the
// label that names a windowed control.
TEST(AccessibleChanges, ReachTheBackendOnlyWhenTheyChange) {
    Host host;
    auto* shape = host.Create<TShape>(&host.root, {8, 8, 80, 50});
    auto* caption = host.Create<TLabel>(&host.root, {10, 10, 70, 13});
    caption->SetTransparent(true);
    auto* label = host.Create<TLabel>(&host.root, {8, 70, 60, 13});
    auto* panel = host.Create<TPanel>(&host.root, {100, 8, 80, 50});

    caption->SetCaption("Bit 0");
    caption->SetCaption("Bit 0");
    shape->SetAccessibleName("Bit 0");
    shape->SetAccessibleName("Bit 0");
    shape->SetAccessibleChecked(true);
    shape->SetAccessibleChecked(true);
    EXPECT_EQ(host.backend.changes, (std::vector<FakeBackend::Change>{
                                        {caption, AccessibleChange::Name},
                                        {shape, AccessibleChange::Name},
                                        {shape, AccessibleChange::State},
                                    }));

    // The caption on the shape is left out: the shape, named after it, stands for both.
    EXPECT_EQ(AccessibleChildren(host.root), (std::vector<TControl*>{shape, label, panel}));

    // A label names the control it is for, both ends knowing of each other, and its caption
    // is that control's name.
    panel->SetAccessibleLabel(label);
    label->SetCaption("Gauges");
    EXPECT_EQ(panel->Describe().name, "Gauges");
    EXPECT_EQ(panel->Describe().labelledBy, label);
    EXPECT_EQ(label->Describe().labelFor, panel);
    EXPECT_EQ(host.backend.changes.back(), (FakeBackend::Change{panel, AccessibleChange::Name}));

    auto passing = std::make_unique<TLabel>(&host.root);
    const TControl* gone = passing.get();
    passing.reset();
    EXPECT_EQ(host.backend.removed, (std::vector<const TControl*>{gone}));
}

} // namespace
