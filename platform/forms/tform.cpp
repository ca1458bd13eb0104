// A top-level window with an outer size, first-show centring and an activation event.
#include "forms/tform.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include "windowing/native/nativewindow.h"
#include "windowing/outerframe.h"
#include "windowing/tfocusrecord.h"

namespace {

// Screen readers see a form as a window, not as a plain area.
QAccessibleInterface* FormAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window), outer_(new OuterFrame(this)) {
    static const bool installed = [] {
        QAccessible::installFactory(FormAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    // The form fires its own activation when the program's record says so.
    TFocusRecord& record = TFocusRecord::Of();
    record.AddForm(this);
    connect(&record, &TFocusRecord::Activated, this, [this](QWidget* form) {
        if (form == this)
            emit OnActivate(this);
    });
    // A new frame changes the outer size as much as a new client size does;
    // a settled request ends the passing sizes the handler did not see.
    for (auto changed : {&OuterFrame::FrameChanged, &OuterFrame::Settled})
        connect(outer_, changed, this, [this] { emit OnResize(this); });
}

QMargins TForm::FrameMargins() const { return outer_->Frame(); }

int TForm::Width() const { return outer_->OuterSize().width(); }
int TForm::Height() const { return outer_->OuterSize().height(); }

void TForm::SetWidth(int width) { SetOuterSize({width, Height()}); }
void TForm::SetHeight(int height) { SetOuterSize({Width(), height}); }
void TForm::SetDesignSize(int width, int height) { SetOuterSize({width, height}); }
void TForm::SetOuterSize(QSize outer) { outer_->SetOuterSize(outer); }

int TForm::Left() const { return outer_->OuterCorner().x(); }
int TForm::Top() const { return outer_->OuterCorner().y(); }
void TForm::SetLeftTop(int left, int top) { outer_->SetOuterCorner(QPoint(left, top)); }

void TForm::SetMinimumOuterSize(int width, int height) { outer_->SetMinimumOuterSize({width, height}); }

void TForm::Show() {
    show();
    if (isMinimized()) {
        // A window system may give a minimised window no focus (X11 has
        // none); the program's record names it from now on all the same.
        native::System().ActivateMinimised(this);
        TFocusRecord::Of().ActivatedMinimised(this);
        return;
    }
    raise();
    activateWindow();
}

// The program has one entry in the task bar, the main form's. Another form
// has one of its own only while it is minimised on its own: out of the task
// bar, a minimised window could not be brought back. Where the window
// manager therefore gives a window out of the task bar no minimise box, it
// has its entry whenever it is shown, so that it can be minimised.
bool TForm::OwnTaskBarEntry() const { return isMinimized() || native::System().MinimisesOnlyWithTaskBarEntry(); }

void TForm::showEvent(QShowEvent* event) {
    // The show event comes before the window system is asked to show the
    // window: the task-bar state goes with the map.
    if (const QWidget* main = TFocusRecord::Of().MainForm(); main && main != this) {
        native::System().SetTaskBarEntry(this, OwnTaskBarEntry(), false);
        native::System().SetShownMinimised(this, isMinimized());
    }
    if (!shownBefore_) {
        shownBefore_ = true;
        if (position_ == TPosition::poScreenCenter) {
            // The main form centres on the primary screen, any other form on
            // the screen that shows the main form; with the frame it has
            // when the window system has framed it.
            const QWidget* main = TFocusRecord::Of().MainForm();
            const QScreen* on = main && main != this && main->isVisible()
                                    ? main->screen()
                                    : QGuiApplication::primaryScreen();
            const QRect screen = on->geometry();
            outer_->SetOuterCorner([screen](QSize outer) {
                return QPoint(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
                              screen.top() + std::max(0, (screen.height() - outer.height()) / 2));
            });
        }
    }
    QWidget::showEvent(event);
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!outer_->Passing(event->spontaneous()))
        emit OnResize(this);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Closing the main form ends the program, whatever else is open; any
    // other form is only hidden, and if it was active, the activation passes
    // to the main form.
    TFocusRecord& record = TFocusRecord::Of();
    QWidget* main = record.MainForm();
    if (main == this) {
        QCoreApplication::quit();
    } else {
        // Only the user closes a form other than the main form: the record
        // follows the focus again from here.
        record.Closed();
        const bool active = isActiveWindow();
        // The form is hidden, not closed: its native window stays, with the
        // id by which window managers remember a window, and with its place
        // and size for the next showing. (Qt ends the native window of a
        // window whose closing is accepted.)
        hide();
        event->ignore();
        if (main && active && main->isVisible())
            QMetaObject::invokeMethod(main, [main] { main->activateWindow(); }, Qt::QueuedConnection);
    }
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A form whose focused control gave the focus up, or went out of sight,
    // gets the focus back with no control focused: the form itself holds it,
    // until the user clicks a control or tabs to one. (Qt would hand it to
    // the first control of the tab order.)
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (const QWidget* f = focusWidget(); !f || !f->isVisible())
            setFocus(Qt::ActiveWindowFocusReason);
    // Minimising the main form minimises the program: the other shown forms
    // go with it and come back with it.
    //
    // The change is the one from the state the form last acted on: Qt gives
    // each change the state of the moment it heard of it as the old one, so
    // a minimise and a restore heard of before either is delivered both
    // carry the normal state as their old one (docs/window-managers.md).
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates before = actedOn_;
    actedOn_ = windowState() & ~Qt::WindowStates(Qt::WindowActive);
    if (before == actedOn_)
        return;
    TFocusRecord& record = TFocusRecord::Of();
    if (record.MainForm() != this) {
        // Maximised, restored or minimised on its own.
        if ((before ^ actedOn_) & Qt::WindowMinimized)
            native::System().SetTaskBarEntry(this, OwnTaskBarEntry(), true);
        record.WindowSystemActed();
        return;
    }
    {
        if (isMinimized()) {
            record.ProgramMinimised();
            // A form minimised on its own is off the screen already and
            // stays as it is, with its own entry in the task bar: shown
            // again minimised, a window manager may map it restored, at
            // once or a moment later (docs/window-managers.md).
            for (QWidget* w : record.Forms())
                if (auto* f = qobject_cast<TForm*>(w); f && f != this && f->isVisible() && !f->isMinimized()) {
                    f->hide();
                    f->hiddenWithMain_ = true;
                }
        } else if (before & Qt::WindowMinimized) {
            // Back as they were, without taking the activation: the focus
            // record gives it to the window that had it before.
            QList<QWidget*> shownAgain;
            for (QWidget* w : record.Forms())
                if (auto* f = qobject_cast<TForm*>(w); f && f->hiddenWithMain_) {
                    f->hiddenWithMain_ = false;
                    f->setAttribute(Qt::WA_ShowWithoutActivating, true);
                    f->show();
                    f->setAttribute(Qt::WA_ShowWithoutActivating, false);
                    shownAgain.append(f);
                }
            record.ProgramRestored(shownAgain);
        } else {
            // Maximised or restored from maximised.
            record.WindowSystemActed();
        }
    }
}

bool TForm::nativeEvent(const QByteArray& type, void* message, qintptr* result) {
    // Owned by the application window where there is one (Windows), so that
    // the program has one task-bar entry, that window's; and the main form's
    // minimise command minimises the program to that entry.
    if (native::System().FormMessage(TFocusRecord::Of().MainForm() == this, type, message)) {
        *result = 0;
        return true;
    }
    return QWidget::nativeEvent(type, message, result);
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
