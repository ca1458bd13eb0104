// Which of the program's windows had the keyboard focus last.
#include "tfocusrecord.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "tapplication.h"
#include "tform.h"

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
        break;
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
    restoring_ = false;
}

void TFocusRecord::ProgramRestored() {
    minimised_ = false;
    restoring_ = true;
    // The window that was active before minimising becomes active again.
    if (QWidget* w = recorded_) {
        w->raise();
        w->activateWindow();
    }
}

void TFocusRecord::FocusEntered(QWindow* window) {
    if (!window)
        return; // another program has the focus now
    // A window manager that minimises the main form hands the focus to
    // another window of the program before the program hides it.
    TForm* main = TApplication::MainForm();
    if (!minimised_ && recorded_ && main && main->windowHandle() && !main->windowHandle()->isExposed() &&
        window != main->windowHandle())
        ProgramMinimised();
    if (minimised_)
        return;
    if (restoring_) {
        // Restoring is over once the window active before has the focus again.
        if (recorded_ && recorded_->windowHandle() == window)
            restoring_ = false;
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
