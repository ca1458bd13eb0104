// A multi-line text field with the classic memo settings: read-only, word wrap, no scroll bars.
#pragma once

#include <QPlainTextEdit>

enum class TScrollStyle { ssNone, ssVertical };

// Read-only here means what it meant for the classic memo: the text can be
// read, scrolled with the caret keys, selected and copied, never changed;
// the caret is shown and moves. Word wrap breaks lines between words and
// reflows with the width.
class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TMemo(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly);
    void SetWordWrap(bool wrap);
    void SetScrollBars(TScrollStyle style);
};
