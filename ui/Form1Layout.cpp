// The main window's layout: every position, size, text, font and colour of the window and its
// controls, in layout order, which is also the order in which the controls are created and
// painted. Pixels of a layout made for 96 pixels per inch.
#include "ui/DuzarOzedozoULVOX_v1.h"

#include <array>
#include <string>

using namespace toolkit;

namespace {

struct Bounds {
    int left, top, width, height;
};

constexpr const char* kCaption = "Duzar Ozedozo ULVOX";
constexpr Bounds kWindow{621, 184, 368, 554};
constexpr const char* kFontName = "MS Sans Serif";
constexpr int kFontHeight = 11;
constexpr int kTextHeight = 13;

constexpr Bounds kLabel1{8, 32, 86, 20};
constexpr int kLabel1FontHeight = 17;
constexpr Bounds kLabel2{8, 8, 223, 13};
constexpr Bounds kImage1{237, 6, 109, 56};
constexpr Bounds kPanel13{8, 64, 337, 447};
constexpr TColor kPanel13Color = 14670037;
constexpr Bounds kErrorTable{24, 16, 60, 13};
constexpr Bounds kMaskEdit1{104, 32, 57, 21};

// The grid: cell i in row (i - 1) / 4 and column (i - 1) % 4, panel coordinates. Shapes are a
// pixel larger than the pitch so that neighbours share their outline.
constexpr int kColumns = 4;
constexpr int kGridLeft = 24, kGridTop = 36;
constexpr int kColumnPitch = 72, kRowPitch = 48;
constexpr int kShapeWidth = 73, kShapeHeight = 49;
constexpr int kCaptionInsetX = 5, kCaptionInsetY = 4;
constexpr int kCaptionWidth = 64, kCaptionHeight = 41;

// The grid is created in two halves, shapes before labels in each, so every caption lies over
// its own cell; within a half the labels come in an order of their own.
constexpr std::array<int, 16> kLabelOrder = {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9, 16, 15, 14, 13};

Bounds ShapeBounds(int cell) {
    const int row = (cell - 1) / kColumns, column = (cell - 1) % kColumns;
    return {kGridLeft + kColumnPitch * column, kGridTop + kRowPitch * row, kShapeWidth,
            kShapeHeight};
}

Bounds CaptionBounds(int cell) {
    const Bounds shape = ShapeBounds(cell);
    return {shape.left + kCaptionInsetX, shape.top + kCaptionInsetY, kCaptionWidth, kCaptionHeight};
}

// The window's client area owns the control.
template <class Control>
Control* Create(TForm& form, TWinControl* parent, const std::string& name, Bounds b) {
    return CreateControl<Control>(*form.Client(), parent, name, b.left, b.top, b.width, b.height);
}

void CreateCellShape(TForm& form, TWinControl* panel, int cell) {
    Create<TShape>(form, panel, "shpRealTimeError" + std::to_string(cell), ShapeBounds(cell));
}

void CreateCellLabel(TForm& form, TWinControl* panel, int cell) {
    auto* label =
        Create<TLabel>(form, panel, "lblRealTimeError" + std::to_string(cell), CaptionBounds(cell));
    label->SetAlignment(TAlignment::taCenter);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetWordWrap(true);
}

} // namespace

void TForm1::LoadLayout() {
    SetName("Form1");
    SetCaption(kCaption);
    SetBounds(kWindow.left, kWindow.top, kWindow.width, kWindow.height);
    SetColor(clBtnFace);
    SetFont(kFontName, kFontHeight);
    SetDesignTextHeight(kTextHeight);

    Label1 = Create<TLabel>(*this, Client(), "Label1", kLabel1);
    Label1->SetFont(kFontName, kLabel1FontHeight, false, clWindowText);
    Label1->SetCaption("Error Code:");

    Label2 = Create<TLabel>(*this, Client(), "Label2", kLabel2);
    Label2->SetCaption("Enter Error code that apears on ULVOX screen");

    Image1 = Create<TImage>(*this, Client(), "Image1", kImage1);
    Image1->LoadPicture("logo.bmp");
    // What the logo reads.
    Image1->SetAccessibleName("ULVOX Error Codes");

    Panel13 = Create<TPanel>(*this, Client(), "Panel13", kPanel13);
    Panel13->SetColor(kPanel13Color);
    for (int half = 0; half < 2; ++half) {
        const int first = half * 16;
        for (int cell = first + 1; cell <= first + 16; ++cell)
            CreateCellShape(*this, Panel13, cell);
        for (int cell : kLabelOrder)
            CreateCellLabel(*this, Panel13, first + cell);
    }
    lblErrorTable = Create<TLabel>(*this, Panel13, "lblErrorTable", kErrorTable);
    lblErrorTable->SetFont(kFontName, kFontHeight, true, clRed);
    lblErrorTable->SetCaption("Error table");
    // A reader meets the heading above the grid first, then the cells.
    Panel13->SetReadingOrder({lblErrorTable});

    MaskEdit1 = Create<TMaskEdit>(*this, Client(), "MaskEdit1", kMaskEdit1);
    MaskEdit1->SetEditMask("AAAAAAAA;1;0");
    MaskEdit1->SetMaxLength(8);
    MaskEdit1->SetText("        ");
    MaskEdit1->OnChange = [this](TObject* sender) { MaskEdit1Change(sender); };
    MaskEdit1->OnKeyPress = [this](TObject* sender, char& key) { MaskEdit1KeyPress(sender, key); };

    // Read as the eye reads the window: the line at the top, the field with its label, the
    // logo to their right, the grid below.
    Client()->SetReadingOrder({Label2, Label1, MaskEdit1, Image1, Panel13});

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}
