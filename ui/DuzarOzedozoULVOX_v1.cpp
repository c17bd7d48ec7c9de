/*
 * Shows the bits of an entered error word as coloured cells. FormCreate first binds the cell
 * arrays by control name, because loading captions, naming the cells and handling changes all
 * index them. After that, MaskEdit1Change turns the field's text into a word, updates each cell's
 * colour and checked state from its bit, and rewrites the field's spoken description.
 */
#include "ui/DuzarOzedozoULVOX_v1.h"

#include "core/ErrorTable.h"
#include "core/ErrorWordFromText.h"
#include "core/Exceptions.h"
#include "core/FilterEntryChar.h"
#include "core/SetConditionsText.h"
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"

#include <cstdint>
#include <new>
#include <string>
#include <vector>

using toolkit::clRed;
using toolkit::clWhite;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    LoadLayout();
}

void TForm1::FormCreate(toolkit::TObject*) {
    for (int i = 1; i <= kCells; ++i)
        lblRealTimeErrors[i] =
            FindComponent<toolkit::TLabel>("lblRealTimeError" + std::to_string(i));
    for (int i = 1; i <= kCells; ++i)
        shpRealTimeErrors[i] =
            FindComponent<toolkit::TShape>("shpRealTimeError" + std::to_string(i));

    LoadCaptions();
    MaskEdit1->SetAccessibleLabel(Label1);
    // Follows LoadCaptions because each name is built from the caption then shown;
    // DescribeSetConditions in turn reads these names back.
    for (int i = 1; i <= kCells; ++i)
        shpRealTimeErrors[i]->SetAccessibleName(
            ConditionName(lblRealTimeErrors[i]->ShownCaption(), static_cast<std::size_t>(i - 1)));
    DescribeSetConditions(0);

    MaskEdit1->SetText("00000000");
}

void TForm1::DescribeSetConditions(std::uint32_t word) {
    std::vector<std::string> names;
    for (int i = 1; i <= kCells; ++i)
        names.push_back(shpRealTimeErrors[i]->AccessibleName());
    MaskEdit1->SetAccessibleDescription(SetConditionsText(word, names));
}

void TForm1::LoadCaptions() {
    // Until the system has given the executable's path, the report can name only the file.
    std::string tablePath(kErrorTableFileName);
    // Captures the path by reference, so a failure after the assignment below reports the full
    // path.
    const auto report = [&](const Exception& e) {
        toolkit::ShowErrorDialog("Loading ErrorCodes from file \"" + tablePath + "\" failed!\r\n" +
                                 e.Message() + " [" + std::string(e.ClassName()) + "]");
    };
    try {
        tablePath = ErrorTablePath(toolkit::Application->ExeName());
        const LineList lines = LoadErrorTable(tablePath);
        // The shorter of table and grid decides: with 20 lines, cells 21 to 32 keep their
        // captions, and lines past the 32nd are ignored.
        for (int i = 1; i <= kCells && static_cast<std::size_t>(i) <= lines.size(); ++i)
            lblRealTimeErrors[i]->SetCaption(lines[static_cast<std::size_t>(i - 1)]);
    } catch (const Exception& e) {
        report(e);
    } catch (const std::bad_alloc&) {
        report(OutOfMemory());
    }
}

void TForm1::MaskEdit1Change(toolkit::TObject*) {
    const std::uint32_t word = ErrorWordFromText(MaskEdit1->Text());
    for (int i = 1; i <= kCells; ++i) {
        // Bit 0 belongs to cell 1: word 5, binary 101, sets cells 1 and 3. The shift stays within
        // 0 to 31, as a 32-bit word requires.
        const bool set = (word >> (i - 1)) & 1u;
        shpRealTimeErrors[i]->SetBrushColor(set ? clRed : clWhite);
        shpRealTimeErrors[i]->SetAccessibleChecked(set);
    }
    DescribeSetConditions(word);
}

void TForm1::MaskEdit1KeyPress(toolkit::TObject*, char& Key) {
    Key = FilterEntryChar(Key);
}
