#pragma once

#include "toolkit/Control.h"

class QAccessibleInterface;
class QWidget;

namespace toolkit {

class TLabel;
class QtMaskEditWindow;

// Gives windows, labels, the entry field and the shapes their interfaces for assistive
// technology: a window is named by its caption, a label is static text named by what it shows, the
// field is editable text whose value is the characters it shows, a shape a read-only check box
// named and checked by its owner (TShape::SetAccessibleName, TShape::SetAccessibleChecked).
// A control without a window of its own is a child of its parent window's interface.
void InstallAccessibility();

// The interface through which assistive technology reads `control`.
QAccessibleInterface* AccessibleOf(TControl& control);

// Names `control` by what `label` shows (none when null).
void SetQtAccessibleLabel(TWinControl& control, const TLabel* label);

// Tells assistive technology that the field's text changed; nothing happens while none listens.
void NotifyAccessibleTextChanged(QtMaskEditWindow* field);

// Tells assistive technology that a control without a window changed its name or its state.
void NotifyAccessibleChange(TControl& control, AccessibleChange change);
// Drops the interface of a control without a window that is being destroyed.
void ForgetAccessible(TControl& control);

} // namespace toolkit
