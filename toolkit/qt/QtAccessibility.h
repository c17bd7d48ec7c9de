#pragma once

#include "toolkit/Control.h"

class QAccessibleInterface;
class QWidget;

namespace toolkit {

// Gives the application, the forms and every control their interfaces for assistive
// technology, each mapping what the control says of itself (TControl::Describe, and for a
// control with editable text TControl::TextForAccessibility) to Qt's. A control without a
// window of its own is a child of its parent window's interface.
void InstallAccessibility();

// The interface through which assistive technology reads `control`.
QAccessibleInterface* AccessibleOf(TControl& control);

// Tells assistive technology what changed of a control; nothing happens while none listens.
void NotifyAccessibleChange(TControl& control, AccessibleChange change);
// Drops the interface of a control without a window that is being destroyed.
void ForgetAccessible(TControl& control);

} // namespace toolkit
