// Which of the program's windows the user had last: the activation rule fed by what Qt reports.
#include "windowing/tfocusrecord.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "windowing/native/nativewindow.h"

namespace {

// How often the focus is handed back to the window active before while the
// program is restored.
constexpr int kHandBacks = 3;

} // namespace

TFocusRecord::TFocusRecord(QCoreApplication* application) : QObject(application) {
    setObjectName(QStringLiteral("TFocusRecord"));
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFocusRecord::FocusEntered);
    application->installEventFilter(this);
}

TFocusRecord& TFocusRecord::Of() {
    QCoreApplication* app = QCoreApplication::instance();
    if (auto* record = app->findChild<TFocusRecord*>(QStringLiteral("TFocusRecord"), Qt::FindDirectChildrenOnly))
        return *record;
    return *new TFocusRecord(app);
}

void TFocusRecord::AddForm(QWidget* form) { forms_.append(form); }

QList<QWidget*> TFocusRecord::Forms() const {
    QList<QWidget*> forms;
    for (const QPointer<QWidget>& f : forms_)
        if (f)
            forms.append(f);
    return forms;
}

QWidget* TFocusRecord::FormOf(const QWindow* window) const {
    if (!window)
        return nullptr;
    for (const QPointer<QWidget>& f : forms_)
        if (f && f->windowHandle() == window)
            return f;
    return modal_ && modal_->windowHandle() == window ? modal_.data() : nullptr;
}

QWidget* TFocusRecord::FormOf(const QObject* object) const {
    if (!object || !object->isWidgetType())
        return nullptr;
    const QWidget* top = static_cast<const QWidget*>(object)->window();
    for (const QPointer<QWidget>& f : forms_)
        if (f == top)
            return f;
    return nullptr;
}

QWidget* TFocusRecord::Recorded() const {
    const FocusRule::Window r = rule_.Recorded();
    if (modal_ && r == modal_.data())
        return modal_;
    for (const QPointer<QWidget>& f : forms_)
        if (f && r == f.data())
            return f;
    return nullptr;
}

void TFocusRecord::Fire(FocusRule::Window form) {
    for (const QPointer<QWidget>& f : forms_)
        if (f && form == f.data()) {
            emit Activated(f);
            return;
        }
}

bool TFocusRecord::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        break;
    case QEvent::Expose:
        // The window is exposed once the event has been handled.
        if (restoring_)
            QMetaObject::invokeMethod(this, &TFocusRecord::RestoreStep, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
    // A mouse event goes to the parent too when the child does not take it;
    // it is one input all the same.
    if (!watched->isWidgetType())
        return false;
    EndRestoring();
    const bool first = !rule_.Recorded();
    QWidget* form = FormOf(watched);
    const FocusRule::Window fires = rule_.Input(form, FormOf(QGuiApplication::focusWindow()));
    if (form && first && fires)
        form->activateWindow(); // no window manager has handed out the focus
    Fire(fires);
    return false;
}

void TFocusRecord::ActivatedMinimised(QWidget* form) {
    EndRestoring();
    Fire(rule_.ActivatedMinimised(form));
}

QWidget* TFocusRecord::BeginModal(QWidget* message) {
    modal_ = message;
    return static_cast<QWidget*>(const_cast<void*>(rule_.BeginModal(message)));
}

void TFocusRecord::EndModal(QWidget* before) {
    rule_.EndModal(before);
    modal_ = nullptr;
}

void TFocusRecord::ProgramMinimised() {
    rule_.ProgramMinimised();
    EndRestoring();
}

void TFocusRecord::ProgramRestored(const QList<QWidget*>& shownAgain) {
    rule_.ProgramRestored();
    restoring_ = true;
    shownAgain_.clear();
    for (QWidget* w : shownAgain)
        shownAgain_.append(w);
    handBacks_ = kHandBacks;
    ++request_;
    // The window that was active before minimising becomes active again;
    // unless it is minimised on its own, and stays so (a window manager may
    // take a request to activate it as one to restore it).
    QWidget* recorded = Recorded();
    asked_ = recorded && !recorded->isMinimized();
    if (asked_) {
        recorded->raise();
        recorded->activateWindow();
    }
}

void TFocusRecord::EndRestoring() {
    restoring_ = false;
    shownAgain_.clear();
}

void TFocusRecord::RestoreStep() {
    if (!restoring_)
        return;
    QWidget* recorded = Recorded();
    if (!recorded || recorded->isMinimized()) {
        // Nothing to return to, or a form minimised on its own, which takes
        // the focus when it is restored: the record names it meanwhile.
        EndRestoring();
        return;
    }
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return; // not given to the program yet
    const bool back = focus == recorded->windowHandle();
    if (back)
        asked_ = false; // the window manager has answered
    // (A form that was minimised on its own comes back minimised: it is not
    // waited for.)
    for (const QPointer<QWidget>& w : shownAgain_)
        if (w && w->isVisible() && !w->isMinimized() && !(w->windowHandle() && w->windowHandle()->isExposed()))
            return; // still on its way back; the next step comes with its exposure
    if (back) {
        // A window manager may still give the focus to a window shown again
        // for what it was told before (fluxbox gives it to a window it maps,
        // late on a busy machine); the restoring is over once it has dealt
        // with all of that and the focus is still back.
        if (checkedRequest_ == request_) {
            EndRestoring();
        } else if (!checking_) {
            checking_ = true;
            const int request = request_;
            native::System().AfterWindowManager(recorded, [this, request] {
                checking_ = false;
                if (request == request_)
                    checkedRequest_ = request;
                RestoreStep();
            });
        }
    } else if (!asked_ && handBacks_ > 0) {
        // The window manager gave the focus to a window as it came back,
        // after it had given it to the window asked for.
        --handBacks_;
        asked_ = true;
        ++request_;
        recorded->activateWindow();
    }
}

void TFocusRecord::FocusEntered(QWindow* window) {
    if (!window) {
        EndRestoring(); // another program has the focus now
        rule_.FocusLeftProgram();
        return;
    }
    // A window manager that minimises the main form hands the focus to
    // another window of the program before the program hides it. (Not so
    // while the program is restored: Windows activates a window the program
    // shows again before the main form is back on the screen.)
    if (!rule_.Minimised() && !restoring_ && rule_.Recorded() && main_ && main_->windowHandle() &&
        window != main_->windowHandle() && native::System().OffScreen(main_))
        ProgramMinimised();
    QWidget* form = FormOf(window);
    if (!form)
        return; // a popup, a tooltip: not one of the forms
    Fire(rule_.FocusEntered(form));
    if (restoring_)
        RestoreStep();
}
