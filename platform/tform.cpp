// A top-level window with an outer size, first-show centring and an activation event.
#include "tform.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "frame.h"
#include "tapplication.h"
#include "tfocusrecord.h"

namespace {

// Screen readers see a form as a window, not as a plain area.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), client_(size()) {
    static const bool installed = [] {
        QAccessible::installFactory(FormAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    TFocusRecord::Instance();
}

QMargins TForm::FrameMargins() const { return FrameMarginsOf(this); }

int TForm::Width() const {
    const QMargins m = FrameMargins();
    return client_.width() + m.left() + m.right();
}

int TForm::Height() const {
    const QMargins m = FrameMargins();
    return client_.height() + m.top() + m.bottom();
}

void TForm::SetWidth(int width) { SetOuterSize({width, Height()}); }
void TForm::SetHeight(int height) { SetOuterSize({Width(), height}); }
void TForm::SetDesignSize(int width, int height) { SetOuterSize({width, height}); }

void TForm::SetOuterSize(QSize outer) { ApplyClientSize(outer.shrunkBy(FrameMargins())); }

void TForm::ApplyClientSize(QSize client) {
    // The new size counts at once, also while the window system has not
    // answered yet, so a resize handler that sets it reads it back.
    client_ = client.expandedTo(minimumSize()).boundedTo(maximumSize());
    resize(client_);
}

int TForm::Left() const { return OuterTopLeft(this).x(); }
int TForm::Top() const { return OuterTopLeft(this).y(); }
void TForm::SetLeftTop(int left, int top) { MoveOuterTopLeft(this, left, top); }

void TForm::SetMinimumOuterSize(int width, int height) {
    minimumOuter_ = {width, height};
    ApplyMinimum();
}

void TForm::ApplyMinimum() {
    if (minimumOuter_.isEmpty())
        return;
    const QMargins m = FrameMargins();
    minimumFrame_ = m;
    setMinimumSize(minimumOuter_.width() - m.left() - m.right(),
                   minimumOuter_.height() - m.top() - m.bottom());
}

void TForm::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        assumedFrame_ = FrameMargins();
        if (position_ == TPosition::poScreenCenter) {
            // The main form centres on the primary screen, any other form on
            // the screen that shows the main form.
            const TForm* main = TApplication::MainForm();
            const QScreen* on = main && main != this && main->isVisible()
                                    ? main->screen()
                                    : QGuiApplication::primaryScreen();
            const QRect screen = on->geometry();
            SetLeftTop(screen.left() + std::max(0, (screen.width() - Width()) / 2),
                       screen.top() + std::max(0, (screen.height() - Height()) / 2));
        }
    }
    QWidget::showEvent(event);
}

void TForm::AdoptRealFrame() {
    // The first size was computed with the design frame; once the window
    // system has framed the window, the outer size is kept with the real
    // frame (its place is kept by MoveOuterTopLeft).
    if (frameAdopted_ || !shownBefore_ || isMaximized() || isFullScreen())
        return;
    const QMargins real = FrameMargins();
    if (real == assumedFrame_)
        return;
    frameAdopted_ = true;
    SetOuterSize(client_.grownBy(assumedFrame_));
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    AdoptRealFrame();
}

void TForm::resizeEvent(QResizeEvent* event) {
    client_ = event->size();
    AdoptRealFrame();
    if (FrameMargins() != minimumFrame_)
        ApplyMinimum();
    QWidget::resizeEvent(event);
    emit OnResize(this);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closing the main form ends the program, whatever else is open; any
    // other form is only hidden, and if it was active, the activation passes
    // to the main form.
    TForm* main = TApplication::MainForm();
    if (main == this) {
        QCoreApplication::quit();
    } else if (main && isActiveWindow() && main->isVisible()) {
        QMetaObject::invokeMethod(main, [main] { main->activateWindow(); }, Qt::QueuedConnection);
    }
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The window system has framed the window by the time it activates it.
    if (event->type() == QEvent::ActivationChange)
        AdoptRealFrame();
    // Minimising the main form minimises the program: the other shown forms
    // go with it and come back with it.
    if (event->type() == QEvent::WindowStateChange && TApplication::MainForm() == this) {
        if (isMinimized()) {
            for (TForm* f : TApplication::Forms())
                if (f != this && f->isVisible()) {
                    f->hide();
                    f->hiddenWithMain_ = true;
                }
        } else {
            for (TForm* f : TApplication::Forms())
                if (f->hiddenWithMain_) {
                    f->hiddenWithMain_ = false;
                    f->show();
                }
        }
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
            focused && focused->isEnabled()) {
            focused->click();
            return;
        }
        for (QPushButton* b : findChildren<QPushButton*>()) {
            if (b->isDefault() && b->isVisibleTo(this) && b->isEnabled()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}
