// A modal message with one OK button, shown at a given screen position.
#pragma once

#include <QMessageBox>

class OuterFrame;

// The message of the custom kind: no icon, the application title as its
// caption, the text broken into lines at its carriage returns, and one "OK"
// button that is both default and cancel button (Enter, Escape and the close
// box all close it alike). It is modal for the whole program.
//
// Placement: centred on the primary screen, then its outer top-left corner
// goes to x if x is 0 or more, and to y if y is 0 or more; it is not moved
// back into the screen.
class TPositionedMessage : public QMessageBox {
    Q_OBJECT

public:
    TPositionedMessage(QWidget* owner, const QString& text, int x, int y);

    // Where the message's outer top-left corner goes, for its outer size.
    QPoint PlacedAt(QSize outer) const;

    int exec() override;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int x_;
    int y_;
    OuterFrame* frame_;
    QWidget* recordedBefore_ = nullptr;
};

// Shows the message and waits until it is closed. Afterwards the owner's
// window is active again, with the focus where it was or, if that control can
// no longer take it, on the first control of its tab order that can.
void MessageDlgPos(QWidget* owner, const QString& text, int x, int y);
