// What the frame model needs of the window system beyond Qt: one source file
// for each (X11, Windows, and one for the rest), chosen when building. Where
// the program runs on another platform plugin than the file's own (offscreen
// or Wayland on Linux), the file answers as Qt does.
//
// Sizes and places are in device pixels, the window system's own.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace nativewindow {

// Starts passing the window system's reports on to the frame models of the
// windows (OuterFrame::Check, HintSizes, GeometryReported).
void Watch();

// The frame the window system reports for the window, if any: the margins
// between the client area and the outer edge of the frame that can be seen.
std::optional<QMargins> ReportedFrame(const QWidget* window);
// The window system draws no frame at all (no window manager runs).
bool Unframed();
// Asks the window manager for the frame it will draw around the window,
// before the window is mapped, and waits for the answer until the manager
// has dealt with the question (X11, where the manager can say it:
// _NET_REQUEST_FRAME_EXTENTS). The window then appears at its final geometry.
void AskFrame(const QWidget* window);
// Where the window system has the client area now, which may be ahead of
// what Qt has heard; what Qt has heard while the window manager moves a
// frame that does not hold it (an animation to or from the task bar).
QRect ActualGeometry(const QWidget* window);
// Whether a request for the window can be met yet (a window shown again
// may still be placed by the window system on its own).
bool Mapped(const QWidget* window);
// Whether the window is off the screen (minimised), as the window system has it now.
bool OffScreen(const QWidget* window);
// Whether the window manager has the window maximised or full-screen, which
// Qt may hear of after the frame that comes with it.
bool ManagerMaximised(const QWidget* window);

// Activates a minimised window and leaves it minimised, where the window
// system can; elsewhere nothing is asked.
void ActivateMinimised(QWidget* window);

// Lets the window appear minimised, or not, when it is shown next, where the
// window system keeps no state of its own for a hidden window (X11 reads it
// from the window's hints at the map).
void SetShownMinimised(const QWidget* window, bool minimised);

// Whether the window has an entry of its own in the task bar (X11:
// _NET_WM_STATE_SKIP_TASKBAR). `shown`: the window is shown, and the window
// manager is asked; otherwise it is about to be shown, and the state goes
// with it (window managers drop it when a window is hidden).
void SetTaskBarEntry(const QWidget* window, bool entry, bool shown);

// Asks for the client area at `device`.
void Place(QWidget* window, QRect device);
// Tells the window manager the exact least client size (none when empty)
// where Qt can only write it in whole logical pixels.
void HintSizes(const QWidget* window, QSize minimumClient);
// Gives a dialog a fixed frame with the close box only, no minimise or
// maximise box, where the window manager draws those boxes by the window
// type and not by the hints Qt writes (openbox, KWin). Called while the
// window is made and not mapped yet, for each showing.
void FixedDialogFrame(const QWidget* window);

// Calls `done` from the event loop once the window manager has dealt with
// everything told it before; where nothing can show that, once the events
// at hand are through.
void AfterWindowManager(const QWidget* window, std::function<void()> done);

} // namespace nativewindow
