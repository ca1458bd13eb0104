// The window system below Qt: what the frame rule and the forms need of it
// beyond what Qt says. One source file per window system defines System().
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "windowing/qtwindow.h"

class QWindow;

namespace native {

// What the window system reports that Qt does not pass on; OuterFrame
// hears it. Sizes are in device pixels, the window system's own.
class Reports {
public:
    virtual ~Reports() = default;
    // The frame the window manager publishes for the window may have changed.
    virtual void FrameMayHaveChanged(QWidget* window) = 0;
    // The window's size hints were written (Qt writes them on many occasions).
    virtual void HintsWritten(QWidget* window) = 0;
    // A client geometry, and the place on the screen where the report says it.
    virtual void GeometryReported(QWidget* window, QSize size, std::optional<QPoint> onScreen) = 0;
};

// How whoever started the program asked for it to be shown.
enum class StartState { Normal, Minimised, Maximised };

// The window system's side of the seam. Each member's default is what Qt's
// platform plugin does and reports; a window system's file overrides what it
// knows better. Sizes and places are in device pixels.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Whether an X server accepts a connection on the display (":0",
    // "localhost:10.0", ...); asked before the application object exists.
    virtual bool XDisplayAnswers(const QByteArray& display) const {
        (void)display;
        return false;
    }

    // Starts passing the window system's own reports on to `reports`.
    virtual void Watch(Reports& reports) { (void)reports; }

    // The frame the window system reports for the window, if any: the margins
    // between the client area and the outer edge of the frame that can be seen.
    virtual std::optional<QMargins> ReportedFrame(const QWidget* window) const {
        return qtwindow::PlatformFrame(window);
    }
    // The window system draws no frame at all (no window manager runs).
    virtual bool Unframed() const { return false; }
    // Asks the window manager for the frame it will draw around the window,
    // before the window is mapped, and waits until the manager has dealt with
    // the question, where the manager can say it.
    virtual void AskFrame(const QWidget* window) { (void)window; }
    // Where the window system has the client area now, which may be ahead of
    // what Qt has heard.
    virtual QRect ActualGeometry(const QWidget* window) const { return qtwindow::Geometry(window); }
    // Whether a request for the window can be met yet (a window shown again
    // may still be placed by the window system on its own).
    virtual bool Mapped(const QWidget* window) const {
        (void)window;
        return true;
    }
    // Whether the window is off the screen (minimised), as the window system has it now.
    virtual bool OffScreen(const QWidget* window) const { return !qtwindow::Exposed(window); }
    // Whether the window manager has the window maximised or full-screen,
    // which Qt may hear of after the frame that comes with it.
    virtual bool ManagerMaximised(const QWidget* window) const {
        (void)window;
        return false;
    }

    // Asks for the client area at `device`.
    virtual void RequestGeometry(QWidget* window, QRect device) { qtwindow::SetGeometry(window, device); }
    // Tells the window manager the exact least client size (none when empty)
    // where Qt can only write it in whole logical pixels.
    virtual void HintSizes(const QWidget* window, QSize minimumClient) {
        (void)window;
        (void)minimumClient;
    }
    // Gives a dialog a fixed frame with the close box only, where the window
    // manager draws its boxes by the window type and not by Qt's hints.
    // Called while the window is made and not mapped yet, for each showing.
    virtual void FixedDialogFrame(const QWidget* window) { (void)window; }
    // Activates a minimised window and leaves it minimised, where the window
    // system can.
    virtual void ActivateMinimised(QWidget* window) { window->activateWindow(); }
    // Lets the window appear minimised, or not, when it is shown next, where
    // the window system keeps no state of its own for a hidden window.
    virtual void SetShownMinimised(const QWidget* window, bool minimised) {
        (void)window;
        (void)minimised;
    }
    // Whether the window has an entry of its own in the task bar. `shown`:
    // the window is shown, and the window manager is asked; otherwise it is
    // about to be shown, and the state goes with it.
    virtual void SetTaskBarEntry(const QWidget* window, bool entry, bool shown) {
        (void)window;
        (void)entry;
        (void)shown;
    }
    // Whether the window manager gives a window out of the task bar no
    // minimise box: nothing could bring it back.
    virtual bool MinimisesOnlyWithTaskBarEntry() const { return false; }
    // Calls `done` from the event loop once the window manager has dealt with
    // everything told it before; where nothing can show that, once the events
    // at hand are through.
    virtual void AfterWindowManager(const QWidget* window, std::function<void()> done) {
        (void)window;
        QMetaObject::invokeMethod(qApp, std::move(done), Qt::QueuedConnection);
    }

    // The application window: where the window system gives a program's
    // task-bar entry to a window of its own (Windows), the application object
    // makes one, of zero size and never seen, which carries the title and the
    // program icon, owns that entry and owns the forms. Elsewhere there is
    // none, and these do nothing.
    virtual QWindow* MakeApplicationWindow(const QString& title) {
        (void)title;
        return nullptr;
    }
    virtual QWindow* ApplicationWindow() const { return nullptr; }
    // Ends it, after the forms it owns.
    virtual void DestroyApplicationWindow() {}
    // Whether the window system has the form owned by the application window.
    virtual bool OwnedByApplicationWindow(const QWidget* form) const {
        (void)form;
        return false;
    }
    // The start request (a shortcut set to start maximised or minimised),
    // which goes to the main form.
    virtual StartState StartRequest() const { return StartState::Normal; }
    // Minimises and restores the program through the application window, as
    // its task-bar entry does.
    virtual void MinimiseProgram() {}
    virtual void RestoreProgram() {}
    // A message of the window system to a form (`main`: the main form); true
    // where the message is taken.
    virtual bool FormMessage(bool main, const QByteArray& type, void* message) {
        (void)main;
        (void)type;
        (void)message;
        return false;
    }
};

// The window system the program is built for.
WindowSystem& System();

} // namespace native
