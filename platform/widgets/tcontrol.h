// Showing and hiding a control without passing the focus on to the next one.
#pragma once

class QWidget;

// Shows or hides the control. Hiding a control that holds the keyboard focus
// (itself or a child) leaves no control of its window focused, instead of
// passing the focus on to the next control as Qt would.
void SetVisible(QWidget* control, bool visible);
