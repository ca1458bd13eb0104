// Reading and driving windows from outside, as a person and the window manager see them.
#pragma once

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace xdesktop {

// Runs a command of the X tools and returns what it printed; a command that
// fails or hangs ends the test run with its message.
QString Run(const QString& program, const QStringList& arguments);

// The window manager the test runs under, as schreibtisch.sh names it in
// KROK_WM ("none" for a bare display).
QString Manager();

// A window as the X server and the window manager have it.
struct XWindow {
    bool mapped = false;
    QRect client;         // the client area, in screen coordinates
    QMargins frame;       // _NET_FRAME_EXTENTS; null before the manager sets it
    bool framed = false;  // _NET_FRAME_EXTENTS is set
    QSize minimumClient;  // from WM_NORMAL_HINTS; empty when there is none
    bool iconic = false;  // WM_STATE says iconic (minimised)

    QRect Outer() const { return client.marginsAdded(frame); }
    QSize MinimumOuter() const { return minimumClient.grownBy(frame); }
};

XWindow Measure(unsigned long id);
XWindow Measure(const QWidget* window);

// The window the window manager calls active (_NET_ACTIVE_WINDOW), 0 for none.
unsigned long ActiveWindow();

// The actions the window manager allows on the window (_NET_WM_ALLOWED_ACTIONS).
QStringList AllowedActions(unsigned long id);

// Of the given windows, those a task bar lists: the window manager manages
// them (_NET_CLIENT_LIST) and they do not ask to be left out
// (_NET_WM_STATE_SKIP_TASKBAR).
QList<unsigned long> TaskBarEntries(const QList<unsigned long>& windows);

// The boxes a window asks its frame for (_MOTIF_WM_HINTS); without the
// hint the window manager decides, which counts as every box.
struct Motif {
    bool minimiseBox = true;
    bool maximiseBox = true;
    QString text;
};
Motif MotifHints(unsigned long id);

// The screen's size, as the X server has it.
QSize ScreenSize();

// The X server counts device pixels; the program's figures are logical
// ones, each covering Scale() device pixels (QT_SCALE_FACTOR, Xft.dpi).
qreal Scale();
QPoint Device(QPoint logical);
QSize Device(QSize logical);
QPoint Logical(QPoint device);
QSize Logical(QSize device);
// Whether a place or size on the screen is the logical one, rounded only
// as far as device pixels force: each edge less than a device pixel off.
bool Matches(QRect device, QRect logical);
bool Matches(QSize device, QSize logical);
bool Matches(QPoint device, QPoint logical);

// A left click at a point of a widget (its centre by default, in logical
// pixels), placed by where the X server has the window, not by where the
// program thinks it is.
// Clicks at the widget's point once the screen shows the widget there (see
// Drawn), or a modal message covers it. Every click from outside also waits
// until what the window manager draws for a minimise is gone (metacity's
// swooping outline takes a click that lands on it).
void Click(const QWidget* widget, QPoint at = QPoint(-1, -1));
// Whether the screen shows, at the widget's point, what the widget draws
// there: a compositing window manager shows a window it maps again only
// once it has drawn it, and drops a click on it until then.
bool Drawn(const QWidget* widget, QPoint at);

// What the screen shows in a rectangle of device pixels, as a person sees
// it (what a compositing manager has drawn); a null image where the screen
// cannot be read.
QImage ScreenImage(QRect device);

// Keys typed to the window that has the keyboard focus.
void Key(const QString& keys);

// Window manager requests, as a task bar or a person's hand sends them.
void Minimise(unsigned long id);
void Activate(unsigned long id);   // also restores a minimised window
void Close(unsigned long id);      // the close box
// As a task bar restores or raises a window: _NET_ACTIVE_WINDOW with the
// pager's source indication, and nothing else (wmctrl also maps the window
// itself, which no task bar does).
void ActivateFromTaskBar(unsigned long id);
// Maximises or restores a window through _NET_WM_STATE, as a pager or the
// caption's button of a client-side decoration asks for it.
void SetMaximised(unsigned long id, bool maximised);
// What a person does with the frame and the task bar the window manager
// (KROK_WM) draws: its default look, as Debian installs it.
// Clicks the caption's minimise button; false where the caption has none
// (GNOME's window managers show only a close button) or where its place
// was not measured (another theme, another caption height).
bool ClickMinimiseButton(unsigned long id);
// A double click on the caption, away from its buttons: maximises or
// restores the window (fluxbox shades it instead).
void DoubleClickCaption(unsigned long id);
// Drags the frame's bottom right corner with the pointer until the window
// has the outer size `outer` (logical pixels).
void DragFrameCorner(const QWidget* window, QSize outer);
// Clicks the first entry of the window manager's task bar; false where it
// has none. A minimised program whose other windows are hidden has one entry.
bool ClickFirstTaskBarEntry();
// The outer corner and size in logical pixels.
void MoveOuter(const QWidget* window, QPoint corner);
void ResizeOuter(const QWidget* window, QSize outer);

// Something printable for failure messages.
QString Describe(const XWindow& w);

// Counts how often a window's frame changes size or place once the window
// manager has mapped it: what a person sees jump. Counting starts at the
// next map of the window and takes the frame window's geometry (where the
// manager reparents nothing, the client area with _NET_FRAME_EXTENTS) only
// while the client was viewable and not clipped by the frame it sits in (a
// manager may map the window inside a frame it has not mapped or sized yet,
// and move both before anyone sees them). A frame window may hold the
// manager's invisible borders (mutter): the geometries are compared with
// each other only. `Count` is the number of geometries seen after the first
// one, `Seen` lists them all.
class FrameChanges {
public:
    explicit FrameChanges(unsigned long id);
    ~FrameChanges();
    FrameChanges(const FrameChanges&) = delete;
    FrameChanges& operator=(const FrameChanges&) = delete;
    int Count() const;
    // The changes to a geometry not seen before (a return to an earlier
    // one, the manager carrying out an old request late, is not counted;
    // nor is an earlier size at the corner the window has, an old request
    // for the size alone).
    int NewGeometries() const;
    QString Seen() const;

private:
    class Watch;
    Watch* watch_;
};

// Whether the window manager tells the frame of a window before it is
// mapped: it answers _NET_REQUEST_FRAME_EXTENTS for a window not mapped yet.
bool ManagerTellsFrameBeforeMap();

// Whether the window manager has dealt with everything the program, the
// test and the X tools sent it so far: it passes on a request for a window
// of the test's own, sent now, within `timeout` milliseconds. The program's
// events are handled while it waits.
bool ManagerThrough(int timeout);

} // namespace xdesktop
