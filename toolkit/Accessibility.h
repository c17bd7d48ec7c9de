#pragma once

class QWidget;

namespace toolkit {

class TLabel;
class TMaskEdit;

// Gives windows, labels, the entry field and the shapes their interfaces for assistive
// technology: a window is named by its caption, a label is static text named by what it shows, the
// field is editable text whose value is the characters it shows, a shape a read-only check box
// named and checked by its owner (TShape::SetAccessibleName, TShape::SetAccessibleChecked).
void InstallAccessibility();

// Names `control` by what `label` shows, as a field is named by the caption in front of it.
void SetAccessibleLabel(QWidget* control, const TLabel* label);

// Tells assistive technology that the field's text changed; nothing happens while none listens.
void NotifyAccessibleTextChanged(TMaskEdit* field);

} // namespace toolkit
