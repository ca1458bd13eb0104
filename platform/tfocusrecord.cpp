// Which of the program's windows had the keyboard focus last.
#include "tfocusrecord.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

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

void TFocusRecord::FocusEntered(QWindow* window) {
    if (!window)
        return; // another program has the focus now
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
