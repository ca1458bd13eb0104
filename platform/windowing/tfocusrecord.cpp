// Which of the program's windows the user had last: the activation rule fed by what Qt reports.
#include "windowing/tfocusrecord.h"

#include <algorithm>

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "windowing/native/nativewindow.h"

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

void TFocusRecord::SetMainForm(QWidget* form) {
    main_ = form;
    rule_.SetMainForm(form);
}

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
        if (rule_.Restoring())
            QMetaObject::invokeMethod(this, &TFocusRecord::RestoreStep, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
    // A mouse event goes to the parent too when the child does not take it;
    // it is one input all the same.
    if (!watched->isWidgetType())
        return false;
    const bool first = !rule_.Recorded();
    QWidget* form = FormOf(watched);
    const FocusRule::Window fires = rule_.Input(form, FormOf(QGuiApplication::focusWindow()));
    if (form && first && fires)
        form->activateWindow(); // no window manager has handed out the focus
    Fire(fires);
    return false;
}

void TFocusRecord::ActivatedMinimised(QWidget* form) {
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

void TFocusRecord::ProgramRestored(const QList<QWidget*>& shownAgain) {
    QWidget* recorded = Recorded();
    const std::vector<FocusRule::Window> again(shownAgain.cbegin(), shownAgain.cend());
    // The main form is the one the window system restores; a form shown
    // again is on its way until it is exposed.
    const bool onItsWay = recorded && recorded != main_ && shownAgain.contains(recorded) &&
                          !(recorded->windowHandle() && recorded->windowHandle()->isExposed());
    if (rule_.ProgramRestored(again, recorded && recorded->isMinimized(), onItsWay) && recorded) {
        recorded->raise();
        Activate(recorded);
    }
    // The focus and the exposure may have come before the program heard of
    // the restore: the first step does not wait for another of them.
    QMetaObject::invokeMethod(this, &TFocusRecord::RestoreStep, Qt::QueuedConnection);
}

void TFocusRecord::RestoreStep() {
    if (!rule_.Restoring())
        return;
    QWidget* recorded = Recorded();
    FocusRule::RestoreView view;
    view.nothingToReturnTo = !recorded || recorded->isMinimized();
    const QWindow* focus = QGuiApplication::focusWindow();
    view.programHasFocus = focus != nullptr;
    view.focused = FormOf(focus);
    const std::vector<FocusRule::Window>& again = rule_.ShownAgain();
    for (const QPointer<QWidget>& w : forms_)
        if (w && std::find(again.cbegin(), again.cend(), w.data()) != again.cend() && w->isVisible() &&
            !w->isMinimized() && !(w->windowHandle() && w->windowHandle()->isExposed()))
            view.shownAgainOnTheirWay = true;
    switch (rule_.RestoreStep(view)) {
    case FocusRule::RestoreRequest::None:
        break;
    case FocusRule::RestoreRequest::HandBackOnceThrough:
        native::System().AfterWindowManager(recorded, [this, form = QPointer<QWidget>(recorded)] {
            if (form && rule_.HandBackDue())
                Activate(form);
        });
        break;
    case FocusRule::RestoreRequest::AskManagerCaughtUp:
        native::System().AfterWindowManager(recorded, [this, request = rule_.Request()] {
            rule_.ManagerCaughtUp(request);
            RestoreStep();
        });
        break;
    }
}

void TFocusRecord::Activate(QWidget* form) {
    form->activateWindow();
    native::System().AfterWindowManager(form, [this, sent = rule_.ActivationSent(form)] {
        rule_.ManagerThroughActivation(sent);
    });
}

void TFocusRecord::FocusEntered(QWindow* window) {
    if (!window) {
        rule_.FocusLeftProgram(); // another program has the focus now
        return;
    }
    QWidget* form = FormOf(window);
    if (rule_.ActivationOvertaken(form)) {
        native::System().AfterWindowManager(form, [this, doubt = rule_.Doubt()] {
            // The user's act stands: the form the user went to gets the
            // focus back.
            if (QWidget* recorded = Recorded(); recorded && rule_.FocusWasTheManagers(doubt))
                recorded->activateWindow();
        });
        return;
    }
    // The main form unmapped by the window system; another form the program
    // shows that the window system has unmapped, and Qt does not know
    // minimised yet.
    Fire(rule_.FocusEntered(form, [this](FocusRule::Window w) {
        const QWidget* f = static_cast<const QWidget*>(w);
        if (main_ && f == main_.data())
            return main_->windowHandle() && native::System().OffScreen(main_);
        for (const QPointer<QWidget>& known : forms_)
            if (known == f)
                return f->isVisible() && !f->isMinimized() && f->windowHandle() && native::System().OffScreen(f);
        return false;
    }));
    if (form && rule_.Restoring())
        RestoreStep();
}
