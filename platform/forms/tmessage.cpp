// A modal message with one OK button, shown at a given screen position.
#include "forms/tmessage.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "windowing/outerframe.h"
#include "windowing/native/nativewindow.h"
#include "windowing/tfocusrecord.h"

TPositionedMessage::TPositionedMessage(QWidget* owner, const QString& text, int x, int y)
    : QMessageBox(owner), x_(x), y_(y), frame_(new OuterFrame(this)) {
    // A dialog with a fixed frame: a caption with the close box, no
    // minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QApplication::applicationDisplayName());
    setIcon(QMessageBox::NoIcon);
    setTextFormat(Qt::PlainText);
    QString lines = text;
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(lines);
    QPushButton* ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok);
    setEscapeButton(ok);
    setWindowModality(Qt::ApplicationModal);
}

QPoint TPositionedMessage::PlacedAt(QSize outer) const {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPoint p(screen.left() + (screen.width() - outer.width()) / 2,
             screen.top() + (screen.height() - outer.height()) / 2);
    if (x_ >= 0)
        p.setX(x_);
    if (y_ >= 0)
        p.setY(y_);
    return p;
}

void TPositionedMessage::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    native::System().FixedDialogFrame(this);
    // QMessageBox centres itself over its owner when shown; put it where
    // asked, with the frame it gets.
    frame_->SetOuterCorner([this](QSize outer) { return PlacedAt(outer); });
}

int TPositionedMessage::exec() {
    recordedBefore_ = TFocusRecord::Of().BeginModal(this);
    return QMessageBox::exec();
}

void TPositionedMessage::setVisible(bool visible) {
    // Coming back from the message is no activation of the window behind it:
    // the record is put back before the message gives up the focus, whichever
    // way it is closed.
    if (!visible && isVisible())
        TFocusRecord::Of().EndModal(recordedBefore_);
    QMessageBox::setVisible(visible);
}

void MessageDlgPos(QWidget* owner, const QString& text, int x, int y) {
    TPositionedMessage message(owner, text, x, y);
    message.exec();
    if (!owner)
        return;
    QWidget* window = owner->window();
    window->activateWindow();
    // Back from the message, a control keeps the focus it had; where none
    // had it (the form itself holds the focus where the window system hands
    // the activation back to the form as the message closes; see
    // docs/window-managers.md), the first control of the tab order gets it.
    QWidget* focus = window->focusWidget();
    if (focus && focus != window && focus->isEnabled() && focus->isVisible())
        return;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
