// Alignment of a control to an edge of its parent, kept on every resize.
#pragma once

class QWidget;

enum class TAlign { alNone, alTop, alClient };

// alTop: the control spans its parent's client width at the top and keeps
// its height. alClient: the control fills its parent. Both follow every
// later change of the parent's size.
void SetAlign(QWidget* control, TAlign align);
