// A multi-line text field with a memo's settings.
#include "widgets/tmemo.h"

// Maps the memo settings onto QPlainTextEdit's own, within a sunken frame; Tab moves the focus on
// instead of entering a tab.
TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setTabChangesFocus(true);
}

void TMemo::SetReadOnly(bool readOnly) {
    // Has to come first: Qt's setReadOnly resets the interaction flags and would overwrite those
    // set below, which keep the caret keys working.
    setReadOnly(readOnly);
    if (readOnly)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TMemo::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WordWrap);
}

void TMemo::SetScrollBars(TScrollStyle style) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(style == TScrollStyle::ssNone ? Qt::ScrollBarAlwaysOff
                                                             : Qt::ScrollBarAsNeeded);
}
