#pragma once

#include "core/OneBasedArray.h"
#include "toolkit/Form.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/Panel.h"
#include "toolkit/Shape.h"

#include <cstdint>

// The main window: the error code entry field and the grid of 32 cells, one per bit of the
// error word, captioned from the error table beside the executable.
class TForm1 : public toolkit::TForm {
public:
    static constexpr int kCells = 32;

    TForm1();

    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* Label2 = nullptr;
    toolkit::TImage* Image1 = nullptr;
    toolkit::TPanel* Panel13 = nullptr;
    toolkit::TLabel* lblErrorTable = nullptr;
    toolkit::TMaskEdit* MaskEdit1 = nullptr;

    // Cell i shows bit i - 1 of the error word. The window owns the controls; these only
    // refer to them, bound by the number in each control's name.
    OneBasedArray<toolkit::TShape*, kCells> shpRealTimeErrors;
    OneBasedArray<toolkit::TLabel*, kCells> lblRealTimeErrors;

    void FormCreate(toolkit::TObject* Sender);
    void MaskEdit1Change(toolkit::TObject* Sender);
    void MaskEdit1KeyPress(toolkit::TObject* Sender, char& Key);

private:
    void LoadLayout();
    void LoadCaptions();
    // The entry field tells assistive technology which conditions `word` sets, by the names
    // its cells read.
    void DescribeSetConditions(std::uint32_t word);
};

extern TForm1* Form1;
