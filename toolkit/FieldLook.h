#pragma once

#include "toolkit/MaskEditModel.h"

#include <string>

namespace toolkit {

// What a repaint of the entry field depends on, besides its font, colours and size.
struct FieldLook {
    std::string chars;
    int selStart = 0, selEnd = 0;
    bool focused = false;

    bool operator==(const FieldLook&) const = default;
};

FieldLook LookOf(const MaskEditModel& model, bool focused);

// The first position, 0 to kPositions (the end, where the caret shows), whose character or
// highlight differs between two looks; 0 when the focus or the length changed, which repaints
// everything; kPositions + 1 when nothing differs.
int FirstChangedPosition(const FieldLook& before, const FieldLook& now);

} // namespace toolkit
