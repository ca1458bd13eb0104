// Which of the program's windows had the keyboard focus last.
#include "tfocusrecord.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "tapplication.h"
#include "frame.h"
#include "tform.h"

namespace {

// How often the focus is handed back to the window active before while the
// program is restored.
constexpr int kHandBacks = 3;

} // namespace

TFocusRecord& TFocusRecord::Instance() {
    static TFocusRecord* record = new TFocusRecord;
    return *record;
}

TFocusRecord::TFocusRecord() : QObject(QCoreApplication::instance()) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFocusRecord::FocusEntered);
    qApp->installEventFilter(this);
}

bool TFocusRecord::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        EndRestoring();
        break;
    case QEvent::Expose:
        // The window is exposed once the event has been handled.
        if (restoring_)
            QMetaObject::invokeMethod(this, &TFocusRecord::RestoreStep, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
    if (recorded_ || !watched->isWidgetType())
        return false;
    auto* form = qobject_cast<TForm*>(static_cast<QWidget*>(watched)->window());
    if (form) {
        form->activateWindow();
        recorded_ = form;
        emit form->OnActivate(form);
    }
    return false;
}

QWidget* TFocusRecord::BeginModal(QWidget* message) {
    QWidget* before = recorded_;
    modal_ = message;
    recorded_ = message;
    return before;
}

void TFocusRecord::EndModal(QWidget* before) {
    modal_ = nullptr;
    recorded_ = before;
}

void TFocusRecord::ProgramMinimised() {
    minimised_ = true;
    EndRestoring();
}

void TFocusRecord::ProgramRestored(const QList<QWidget*>& shownAgain) {
    minimised_ = false;
    restoring_ = true;
    shownAgain_.clear();
    for (QWidget* w : shownAgain)
        shownAgain_.append(w);
    handBacks_ = kHandBacks;
    ++request_;
    // The window that was active before minimising becomes active again.
    asked_ = recorded_ != nullptr;
    if (QWidget* w = recorded_) {
        w->raise();
        w->activateWindow();
    }
}

void TFocusRecord::EndRestoring() {
    restoring_ = false;
    shownAgain_.clear();
}

void TFocusRecord::RestoreStep() {
    if (!restoring_)
        return;
    if (!recorded_) {
        EndRestoring(); // nothing to return to
        return;
    }
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return; // not given to the program yet
    const bool back = focus == recorded_->windowHandle();
    if (back)
        asked_ = false; // the window manager has answered
    for (const QPointer<QWidget>& w : shownAgain_)
        if (w && w->isVisible() && !(w->windowHandle() && w->windowHandle()->isExposed()))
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
            AfterWindowManager(recorded_, [this, request] {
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
        recorded_->activateWindow();
    }
}

void TFocusRecord::FocusEntered(QWindow* window) {
    if (!window) {
        EndRestoring(); // another program has the focus now
        return;
    }
    // A window manager that minimises the main form hands the focus to
    // another window of the program before the program hides it.
    TForm* main = TApplication::MainForm();
    if (!minimised_ && recorded_ && main && main->windowHandle() && window != main->windowHandle() &&
        OffScreen(main))
        ProgramMinimised();
    if (minimised_)
        return;
    if (restoring_) {
        RestoreStep();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() != window)
            continue;
        if (w == modal_) {
            recorded_ = w;
        } else if (auto* form = qobject_cast<TForm*>(w)) {
            if (recorded_ != form) {
                recorded_ = form;
                emit form->OnActivate(form);
            }
        }
        return;
    }
}
