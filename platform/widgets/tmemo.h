// A multi-line text field with a memo's settings: read-only with a caret, word wrap, and no scroll bars or a vertical one.
#pragma once

#include <QPlainTextEdit>

enum class TScrollStyle { ssNone, ssVertical };

// Read-only: the text can be read, scrolled with the caret keys, selected
// and copied, never changed; the caret is shown and moves. Word wrap breaks
// lines between words and reflows with the width. There is never a
// horizontal scroll bar; the vertical one is off with ssNone (text below the
// visible part is reached by moving the caret) and shown while the text is
// taller than the field with ssVertical.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly);
    void SetWordWrap(bool wrap);
    void SetScrollBars(TScrollStyle style);
};
