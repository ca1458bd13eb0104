// What the frame model asks of a window system beyond its frame where the
// program has no code of its own for it (Windows, and the systems other than
// X11): what Qt's platform plugin does and reports.
#include "nativewindow.h"

#include <QGuiApplication>
#include <QWidget>

#include "qtwindow.h"

namespace nativewindow {

void Watch() {}

bool Unframed() { return false; }

void AskFrame(const QWidget*) {}

QRect ActualGeometry(const QWidget* window) { return qtwindow::Geometry(window); }

bool Mapped(const QWidget*) { return true; }

bool OffScreen(const QWidget* window) { return !qtwindow::Exposed(window); }

bool ManagerMaximised(const QWidget*) { return false; }

void Place(QWidget* window, QRect device) { qtwindow::Place(window, device); }

void HintSizes(const QWidget*, QSize) {}

void FixedDialogFrame(const QWidget*) {}

void SetTaskBarEntry(const QWidget*, bool, bool) {}

void SetShownMinimised(const QWidget*, bool) {}

void ActivateMinimised(QWidget* window) { window->activateWindow(); }

void AfterWindowManager(const QWidget*, std::function<void()> done) {
    QMetaObject::invokeMethod(qApp, std::move(done), Qt::QueuedConnection);
}

} // namespace nativewindow
