// A form's layout scaled to its window's screen and font, on the fake backend: from the layout
// as loaded each time, so that scaling again gives what a start at the new scale gives.
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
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

// A layout with a control of every kind, fonts of their own and the window's, and a window
// inside the window.
class ScaledForm : public TForm {
public:
    ScaledForm() {
        SetBounds(600, 180, 368, 554);
        SetFont("MS Sans Serif", 11);
        SetDesignTextHeight(13);
        auto* title = Create<TLabel>(Client(), "Title", {8, 8, 50, 13});
        title->SetFont("MS Sans Serif", 15, false, clWindowText);
        title->SetCaption("Error Code:");
        // Its own font is 11 pixels at 1.5, the window's font at 96 dpi: still scaled once.
        auto* small = Create<TLabel>(Client(), "Small", {8, 30, 80, 20});
        small->SetFont("MS Sans Serif", 7, false, clWindowText);
        small->SetCaption("small print");
        auto* fixed = Create<TLabel>(Client(), "Fixed", {100, 8, 121, 33});
        fixed->SetAutoSize(false);
        fixed->SetWordWrap(true);
        fixed->SetCaption("Enter the code that the screen shows");
        auto* logo = Create<TImage>(Client(), "Logo", {240, 8, 105, 41});
        logo->LoadPicture("logo.bmp");
        auto* panel = Create<TPanel>(Client(), "Panel", {8, 60, 337, 393});
        Create<TShape>(panel, "Cell", {1, 1, 85, 49});
        auto* caption = Create<TLabel>(panel, "Caption", {3, 3, 81, 45});
        caption->SetTransparent(true);
        caption->SetCaption("Bit 0");
        auto* bold = Create<TLabel>(panel, "Bold", {100, 370, 59, 13});
        bold->SetFont("MS Sans Serif", 11, true, clRed);
        bold->SetCaption("Error table");
        Create<TMaskEdit>(Client(), "Field", {104, 465, 57, 21});
        AfterConstruction();
    }

    std::vector<const TControl*> Controls() const {
        std::vector<const TControl*> controls;
        for (int i = 0; i < Client()->ComponentCount(); ++i)
            controls.push_back(dynamic_cast<const TControl*>(Client()->Component(i)));
        return controls;
    }

private:
    template <class Control> Control* Create(TWinControl* parent, std::string_view name, TRect b) {
        return CreateControl<Control>(*Client(), parent, name, b.left, b.top, b.width, b.height);
    }
};

// What a control shows of the scaling: its name, bounds and font.
struct Shown {
    std::string name;
    TRect bounds;
    TFont font;
    bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
    const TRect& b = shown.bounds;
    *out << shown.name << " {" << b.left << ", " << b.top << ", " << b.width << ", " << b.height
         << "} " << shown.font.family << ' ' << shown.font.height
         << (shown.font.bold ? " bold" : "");
}

std::vector<Shown> ShownOf(const ScaledForm& form) {
    std::vector<Shown> shown;
    for (const TControl* control : form.Controls()) {
        shown.push_back({control->Name(), control->BoundsRect(), control->Font()});
        // A label may show its caption in a smaller font that fits its box.
        if (const auto* label = dynamic_cast<const TLabel*>(control))
            shown.push_back({control->Name() + " as shown", {}, label->ShownFont()});
    }
    // The client area and the picture's drawn size follow the layout too.
    shown.push_back({"client", form.Client()->BoundsRect(), form.Client()->RootFont()});
    const auto* logo = form.FindComponent<TImage>("Logo");
    shown.push_back(
        {"logo's picture", {0, 0, logo->DrawnSize().width, logo->DrawnSize().height}, {}});
    return shown;
}

struct Installed {
    FakeBackend backend;
    BackendInstallation installation{backend};

    Installed() { backend.pictures.emplace("logo.bmp", std::pair{101, 37}); }
};

struct Move {
    const char* name;
    int startDpi;
    std::vector<int> movedTo; // the screens the window is moved to, in turn
};

void PrintTo(const Move& move, std::ostream* out) {
    *out << move.name;
}

class FormRescaling : public ::testing::TestWithParam<Move> {};

// Moved to a screen and scaled there, the form shows what a form started on that screen shows.
TEST_P(FormRescaling, GivesWhatAStartAtTheNewScaleGives) {
    const Move& move = GetParam();
    Installed fake;
    fake.backend.pixelsPerInch = move.startDpi;
    ScaledForm moved;
    for (const int dpi : move.movedTo)
        FakeFormWindow::Of(moved).MoveToScreen(dpi);

    fake.backend.pixelsPerInch = move.movedTo.back();
    const ScaledForm fresh;
    EXPECT_EQ(ShownOf(moved), ShownOf(fresh));
    EXPECT_EQ(moved.Scale(), fresh.Scale());
    EXPECT_EQ(FakeFormWindow::Of(moved).clientSize, FakeFormWindow::Of(fresh).clientSize);
}

INSTANTIATE_TEST_SUITE_P(Screens, FormRescaling,
                         ::testing::Values(Move{"to_150_and_back_to_100", 96, {144, 96}},
                                           Move{"from_150_to_100", 144, {96}},
                                           Move{"to_125", 96, {120}},
                                           Move{"through_175_and_125_to_150", 96, {168, 120, 144}},
                                           Move{"to_the_same_screen", 120, {120}}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 1.5 every position, size and own font is the layout's times 1.5, a half rounded up; the
// window's font is realised at the screen's resolution; an auto-sized label fits its caption in
// the font it ends up with.
TEST(FormScaling, ScalesTheLayoutOnceFromItsDesign) {
    Installed fake;
    fake.backend.pixelsPerInch = 144;
    const ScaledForm form;
    EXPECT_EQ(form.Scale(), (LayoutScale{13 * 144, 13 * 96}));

    // "Error Code:" in 15 × 1.5 = 23 pixels would run past its box of 75 × 20: it is shown in
    // the largest font that fits, 12 pixels of 6 a character.
    const auto* title = form.FindComponent<TLabel>("Title");
    EXPECT_EQ(title->Font(), (TFont{"MS Sans Serif", 23}));
    EXPECT_EQ(title->ShownFont(), (TFont{"MS Sans Serif", 12}));
    const auto* fixed = form.FindComponent<TLabel>("Fixed");
    EXPECT_EQ(fixed->BoundsRect(), (TRect{150, 12, 182, 50}));
    EXPECT_EQ(fixed->Font(), (TFont{"MS Sans Serif", 17}));
    // 7 × 1.5 = 10.5: 11 pixels, once, though that is the window's font at 96 dpi.
    const auto* small = form.FindComponent<TLabel>("Small");
    EXPECT_EQ(small->Font(), (TFont{"MS Sans Serif", 11}));
    // Fitted: 11 characters of (11 + 1) / 2 pixels in the fake's font, a line 13 high.
    EXPECT_EQ(small->BoundsRect(), (TRect{12, 45, 11 * 6, 13}));
    const auto* bold = form.FindComponent<TLabel>("Bold");
    EXPECT_EQ(bold->Font(), (TFont{"MS Sans Serif", 17, true}));
    EXPECT_EQ(form.FindComponent<TShape>("Cell")->BoundsRect(), (TRect{2, 2, 128, 74}));
    const auto* logo = form.FindComponent<TImage>("Logo");
    EXPECT_EQ(logo->DrawnSize(), (TRect{0, 0, 152, 56}));
}

// Where the window's font measures as designed on a screen of 96 dpi, nothing is scaled.
TEST(FormScaling, AsDesignedKeepsTheLayout) {
    Installed fake;
    const ScaledForm form;
    EXPECT_FALSE(form.Scale().Scales());
    EXPECT_EQ(form.FindComponent<TPanel>("Panel")->BoundsRect(), (TRect{8, 60, 337, 393}));
    EXPECT_EQ(form.FindComponent<TLabel>("Title")->Font(), (TFont{"MS Sans Serif", 15}));
    EXPECT_EQ(form.Client()->RootFont(), (TFont{"MS Sans Serif", 11}));
    EXPECT_EQ(FakeFormWindow::Of(form).clientSize, (TRect{0, 0, 345, 486}));
}

} // namespace
