// The window system on X11, where the window manager publishes the frame it
// drew (_NET_FRAME_EXTENTS), the X server knows the geometry before Qt has
// heard of it, and Qt writes the size hints in whole logical pixels.
// Elsewhere on Linux (offscreen, Wayland) the answers are Qt's.
#include "windowing/native/nativewindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <memory>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QWidget>
#include <xcb/xcb.h>

namespace native {

namespace {

// How long a window manager that does not answer is waited for, in ms.
constexpr int kNoAnswer = 1000;

bool X11() {
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11;
}

xcb_connection_t* Connection() {
    if (!X11())
        return nullptr;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(const char* name) {
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

xcb_atom_t FrameExtentsAtom() {
    static const xcb_atom_t atom = Atom("_NET_FRAME_EXTENTS");
    return atom;
}

xcb_window_t Id(const QWidget* window) { return xcb_window_t(window->internalWinId()); }

// The window manager's check window, which it names on the root; none
// where no window manager runs.
xcb_window_t CheckWindow() {
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, false, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t w = XCB_WINDOW_NONE;
    if (r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) == 4)
        w = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
    std::free(r);
    return w;
}

bool WindowManagerRuns() { return CheckWindow() != XCB_WINDOW_NONE; }

// The name the window manager gives itself on its check window; empty where
// none runs.
QByteArray ManagerName() {
    const xcb_window_t w = CheckWindow();
    if (w == XCB_WINDOW_NONE)
        return {};
    xcb_connection_t* c = Connection();
    static const xcb_atom_t name = Atom("_NET_WM_NAME");
    static const xcb_atom_t utf8 = Atom("UTF8_STRING");
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, false, w, name, utf8, 0, 64), nullptr);
    QByteArray text;
    if (r && r->type == utf8)
        text = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return text;
}

// Whether the window manager says it supports the hint or message.
bool Supported(xcb_atom_t atom) {
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const xcb_atom_t supported = Atom("_NET_SUPPORTED");
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, false, screen->root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool found = false;
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        found = std::find(v, v + xcb_get_property_value_length(r) / 4, atom) != v + xcb_get_property_value_length(r) / 4;
    }
    std::free(r);
    return found;
}

// What waits for the window manager's answer to a request that changes
// nothing, by window, with the request's sequence number.
struct AnswerWaiter {
    uint16_t request;
    std::shared_ptr<std::function<void()>> done; // emptied once called
};

// Calls a waiter's `done` from the event loop, once.
void Answer(const std::shared_ptr<std::function<void()>>& done) {
    QMetaObject::invokeMethod(
        qApp,
        [done] {
            if (!*done)
                return;
            const auto call = std::move(*done);
            *done = nullptr;
            call();
        },
        Qt::QueuedConnection);
}
QHash<xcb_window_t, QList<AnswerWaiter>>& AwaitingAnswer() {
    static QHash<xcb_window_t, QList<AnswerWaiter>> awaiting;
    return awaiting;
}

// Calls what waits for an answer about the window once a configure
// notification came after the request: the manager's own one (it changed
// nothing), or the server's one when the manager took the request as an
// occasion to change the geometry. Sequence numbers say which came after.
void ConfigureNotified(xcb_window_t window, uint16_t sequence) {
    const auto it = AwaitingAnswer().find(window);
    if (it == AwaitingAnswer().end())
        return;
    QList<AnswerWaiter>& waiting = it.value();
    for (qsizetype i = 0; i < waiting.size();) {
        if (int16_t(uint16_t(sequence - waiting[i].request)) >= 0) {
            Answer(waiting[i].done);
            waiting.removeAt(i);
        } else {
            ++i;
        }
    }
    if (waiting.isEmpty())
        AwaitingAnswer().remove(window);
}

std::optional<QMargins> FrameExtents(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return std::nullopt;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, false, Id(window), FrameExtentsAtom(), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    std::optional<QMargins> m;
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // left, right, top, bottom
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return m;
}

// The window manager's frame around a window, on the root: the window's
// ancestor that is a child of the root, border included; none where the
// window is itself one (no manager reparents it).
std::optional<QRect> FrameOnRoot(xcb_connection_t* c, xcb_window_t window) {
    xcb_window_t top = window;
    // A manager may nest a client a few windows deep, a wrapper inside its
    // frame (docs/window-managers.md).
    for (int depth = 0; depth < 8; ++depth) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!t)
            return std::nullopt;
        const xcb_window_t parent = t->parent;
        const bool onRoot = parent == t->root || parent == XCB_WINDOW_NONE;
        std::free(t);
        if (onRoot)
            break;
        top = parent;
    }
    if (top == window)
        return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (!g)
        return std::nullopt;
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return frame;
}

// Where the X server has the window's client area now. Qt's own idea can be
// behind: it takes each geometry the window manager reports, also one that
// a later request has already replaced. None while the manager's frame does
// not hold the client area: a manager that animates minimising and
// restoring moves a frame cut down to its caption to and from the task bar
// for a moment, and says nothing of those places, which are none of the
// window's (docs/window-managers.md).
std::optional<QRect> ServerGeometry(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return std::nullopt;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, Id(window)), nullptr);
    if (!g)
        return std::nullopt;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, Id(window), g->root, 0, 0), nullptr);
    std::optional<QRect> r;
    if (t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(t);
    std::free(g);
    if (r) {
        if (const auto frame = FrameOnRoot(c, Id(window)); frame && !frame->contains(*r))
            return std::nullopt;
    }
    return r;
}

bool Viewable(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return true;
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, Id(window)), nullptr);
    const bool viewable = !a || a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// Tells the window system's reports when a window's _NET_FRAME_EXTENTS
// change, when its WM_NORMAL_HINTS were written (Qt writes them on many
// occasions), and when the window system reports a geometry.
// The window system's reports once Watch has named them.
Reports* watchedBy = nullptr;

class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
            // A geometry the window system reports that Qt, in logical
            // pixels, may not tell from the one before.
            const auto* c = static_cast<const xcb_configure_notify_event_t*>(message);
            ConfigureNotified(c->window, c->sequence);
            if (QWidget* w = watchedBy ? QWidget::find(WId(c->window)) : nullptr) {
                // A window manager's own report (sent, not the server's)
                // gives the place on the screen, the server's the place in
                // the frame.
                const bool sent = e->response_type & 0x80;
                watchedBy->GeometryReported(w, QSize(c->width, c->height),
                                            sent ? std::optional<QPoint>(QPoint(c->x, c->y)) : std::nullopt);
            }
            return false;
        }
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->atom != FrameExtentsAtom() && p->atom != XCB_ATOM_WM_NORMAL_HINTS)
            return false;
        QWidget* w = watchedBy ? QWidget::find(WId(p->window)) : nullptr;
        if (!w)
            return false;
        if (p->atom == FrameExtentsAtom())
            watchedBy->FrameMayHaveChanged(w);
        else
            watchedBy->HintsWritten(w);
        return false;
    }
};

// Installs the filter once, also for the window manager's answers that
// AfterWindowManager waits for.
void InstallWatch() {
    static const bool installed = [] {
        if (Connection())
            qApp->installNativeEventFilter(new FrameExtentsWatch);
        return true;
    }();
    Q_UNUSED(installed);
}

// On X11 the request goes out as it is: Qt would first write its size
// hints again, with a size step of whole logical pixels, and a window
// manager that reads them before they are put right rounds the request to it.
void Configure(const QWidget* window, QRect device) {
    xcb_connection_t* c = Connection();
    const uint32_t values[] = {uint32_t(device.x()), uint32_t(device.y()), uint32_t(std::max(1, device.width())),
                               uint32_t(std::max(1, device.height()))};
    xcb_configure_window(c, Id(window),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

// Reads a window's property of 32-bit fields into values, as far as both
// go; fields the window has not written stay as they were.
template <size_t N>
void ReadCardinals(const QWidget* window, xcb_atom_t property, xcb_atom_t type, uint32_t (&values)[N]) {
    xcb_connection_t* c = Connection();
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, false, Id(window), property, type, 0, N), nullptr);
    if (r && r->type == type && r->format == 32)
        std::memcpy(values, xcb_get_property_value(r),
                    std::min<size_t>(sizeof values, size_t(xcb_get_property_value_length(r))));
    std::free(r);
}

// X11: the window manager publishes the frame it drew, the X server knows
// the geometry before Qt has heard of it, and Qt writes the size hints in
// whole logical pixels. Off X11 (offscreen, Wayland) each answer is Qt's.
class X11System final : public WindowSystem {
public:
    void Watch(Reports& reports) override;
    std::optional<QMargins> ReportedFrame(const QWidget* window) const override;
    bool Unframed() const override;
    void AskFrame(const QWidget* window) override;
    QRect ActualGeometry(const QWidget* window) const override;
    bool Mapped(const QWidget* window) const override;
    bool OffScreen(const QWidget* window) const override;
    bool ManagerMaximised(const QWidget* window) const override;
    void RequestGeometry(QWidget* window, QRect device) override;
    void HintSizes(const QWidget* window, QSize minimumClient) override;
    void FixedDialogFrame(const QWidget* window) override;
    void ActivateMinimised(QWidget* window) override;
    void SetShownMinimised(const QWidget* window, bool minimised) override;
    void SetTaskBarEntry(const QWidget* window, bool entry, bool shown) override;
    bool MinimisesOnlyWithTaskBarEntry() const override;
    void AfterWindowManager(const QWidget* window, std::function<void()> done) override;
    bool XDisplayAnswers(const QByteArray& display) const override;
};

void X11System::Watch(Reports& reports) {
    watchedBy = &reports;
    InstallWatch();
}

std::optional<QMargins> X11System::ReportedFrame(const QWidget* window) const {
    if (X11())
        return FrameExtents(window);
    return qtwindow::PlatformFrame(window);
}

// On a bare X display nobody draws a frame: the window is its client area.
bool X11System::Unframed() const { return Connection() && !WindowManagerRuns(); }

void X11System::AskFrame(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId() || !WindowManagerRuns() || FrameExtents(window))
        return;
    static const xcb_atom_t request = Atom("_NET_REQUEST_FRAME_EXTENTS");
    if (!Supported(request))
        return;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = Id(window);
    message.type = request;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    xcb_send_event(c, false, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // A busy manager answers late, and a manager may list the question in
    // _NET_SUPPORTED and never answer it (docs/window-managers.md). So a
    // request for a window of the program's own, unmapped and never shown,
    // goes to the manager after the question: the manager passes it on to
    // the X server, and the window is moved, once it has dealt with the
    // question.
    static const xcb_window_t marker = [c, screen] {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        return w;
    }();
    static int16_t markerX = -10;
    markerX = markerX == -10 ? -11 : -10;
    const uint32_t x = uint32_t(int32_t(markerX));
    xcb_configure_window(c, marker, XCB_CONFIG_WINDOW_X, &x);
    xcb_flush(c);
    const auto passedOn = [c] {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, marker), nullptr);
        const bool moved = g && g->x == markerX;
        std::free(g);
        return moved;
    };
    // A manager that hangs holds the window back no longer than this.
    const QDeadlineTimer deadline(2000);
    while (!FrameExtents(window) && !passedOn() && !deadline.hasExpired())
        QThread::msleep(2);
}

QRect X11System::ActualGeometry(const QWidget* window) const {
    if (const auto r = ServerGeometry(window))
        return *r;
    return qtwindow::Geometry(window);
}

// A window shown again is configured by the X server itself until the
// window manager maps it, and the manager may then size it by the hints Qt
// wrote as it mapped (in whole logical pixels, at a scale factor other than
// 1): there a request stands until the window is mapped.
bool X11System::Mapped(const QWidget* window) const {
    if (!qtwindow::Scaled(window) || !X11())
        return true;
    return Viewable(window);
}

// A window manager may hand the focus on before the program has heard that
// the window went: the X server is asked.
bool X11System::OffScreen(const QWidget* window) const {
    if (!qtwindow::Exposed(window))
        return true;
    return X11() && !Viewable(window);
}

// As the window manager says in _NET_WM_STATE. Qt hears of that later than
// of the frame that comes with it, where the manager sets the frame first
// (docs/window-managers.md).
bool X11System::ManagerMaximised(const QWidget* window) const {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return false;
    static const xcb_atom_t state = Atom("_NET_WM_STATE");
    static const xcb_atom_t states[] = {Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                                        Atom("_NET_WM_STATE_FULLSCREEN")};
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, false, Id(window), state, XCB_ATOM_ATOM, 0, 32), nullptr);
    bool maximised = false;
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            maximised = maximised || std::find(std::begin(states), std::end(states), v[i]) != std::end(states);
    }
    std::free(r);
    return maximised;
}

void X11System::RequestGeometry(QWidget* window, QRect device) {
    qtwindow::SetGeometry(window, device, Connection() ? &Configure : nullptr);
}

void X11System::HintSizes(const QWidget* window, QSize minimumClient) {
    if (!qtwindow::Scaled(window))
        return;
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return;
    // Qt writes WM_NORMAL_HINTS in whole logical pixels whenever it writes
    // them: a minimum rounded to them, and a size step of one logical pixel
    // rounded to device pixels (2 at 1.5, so a window manager gives only
    // sizes a whole number of steps from the base size; see
    // qtwindow::SetGeometry for the map). They are put right after Qt: the exact
    // minimum, no step.
    uint32_t hints[18] = {};
    ReadCardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, hints);
    // flags, x, y, width, height, minimum width and height, maximum width
    // and height, width and height steps, ...
    constexpr uint32_t kMinimum = 1u << 4, kSteps = 1u << 6;
    uint32_t wanted[18];
    std::memcpy(wanted, hints, sizeof hints);
    if (!minimumClient.isEmpty()) {
        wanted[0] |= kMinimum;
        wanted[5] = uint32_t(minimumClient.width());
        wanted[6] = uint32_t(minimumClient.height());
    }
    wanted[0] &= ~kSteps;
    wanted[9] = wanted[10] = 0;
    if (std::memcmp(wanted, hints, sizeof hints) == 0)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, Id(window), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                        18, wanted);
    xcb_flush(c);
}

void X11System::FixedDialogFrame(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return;
    // Of the Motif hints openbox takes only moving and resizing: every dialog
    // gets a minimise box, and only a tool bar or a menu goes without one
    // (a tool bar keeps its caption and close box, and as a modal window it
    // takes the focus when it is shown). KWin lets every dialog or normal
    // window be minimised, and closes no tool bar: a utility window keeps the
    // close box and has no minimise box. The dialog type follows as the one
    // for every other manager (docs/window-managers.md).
    const QByteArray manager = ManagerName();
    const char* type = manager == "Openbox" ? "_NET_WM_WINDOW_TYPE_TOOLBAR"
                       : manager == "KWin"  ? "_NET_WM_WINDOW_TYPE_UTILITY"
                                            : nullptr;
    if (!type)
        return;
    const xcb_atom_t types[] = {Atom(type), Atom("_NET_WM_WINDOW_TYPE_DIALOG")};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, Id(window), Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 2,
                        types);
    xcb_flush(c);
}

void X11System::ActivateMinimised(QWidget* window) {
    // X11 has no active window that is minimised: a window manager takes a
    // request to activate it as one to restore it (the window manager hints
    // allow that), at once or, where Qt holds the request back until the
    // window is mapped, when the program shows it again.
    if (!Connection())
        window->activateWindow();
}

void X11System::SetShownMinimised(const QWidget* window, bool minimised) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return;
    // Qt writes the initial state into WM_HINTS only when the program
    // minimises or restores a window, not when the window manager does, and
    // a manager may read nothing else at the map (docs/window-managers.md).
    uint32_t hints[9] = {};
    ReadCardinals(window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
    // flags, input, initial state, ...; StateHint, NormalState, IconicState
    constexpr uint32_t kStateHint = 1u << 1, kNormal = 1, kIconic = 3;
    const uint32_t state = minimised ? kIconic : kNormal;
    if ((hints[0] & kStateHint) && hints[2] == state)
        return;
    hints[0] |= kStateHint;
    hints[2] = state;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, Id(window), XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    xcb_flush(c);
}

// xfwm4, metacity and mutter (GNOME Shell is mutter too) allow no minimise
// to a window out of the task bar (docs/window-managers.md). Known by the
// manager's name: its allowed actions say so only once the window is
// mapped, and xfwm4 decides at the map, too late to give the window its entry.
bool X11System::MinimisesOnlyWithTaskBarEntry() const {
    static const QByteArray withholding[] = {"Xfwm4", "Metacity", "Mutter", "GNOME Shell"};
    const QByteArray name = Connection() ? ManagerName() : QByteArray();
    return std::find(std::begin(withholding), std::end(withholding), name) != std::end(withholding);
}

void X11System::SetTaskBarEntry(const QWidget* window, bool entry, bool shown) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return;
    static const xcb_atom_t state = Atom("_NET_WM_STATE");
    static const xcb_atom_t skip = Atom("_NET_WM_STATE_SKIP_TASKBAR");
    if (shown) {
        // _NET_WM_STATE with remove (0) or add (1), source indication 1, an
        // application's.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = Id(window);
        event.type = state;
        event.data.data32[0] = entry ? 0 : 1;
        event.data.data32[1] = skip;
        event.data.data32[3] = 1;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        xcb_send_event(c, false, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(c);
        return;
    }
    // Before the map the window's states are the program's to write; Qt adds
    // its own to those it finds when it maps the window.
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, false, Id(window), state, XCB_ATOM_ATOM, 0, 64), nullptr);
    QList<xcb_atom_t> states;
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            states.append(v[i]);
    }
    std::free(r);
    if (states.contains(skip) != entry)
        return;
    if (entry)
        states.removeAll(skip);
    else
        states.append(skip);
    if (states.isEmpty())
        xcb_delete_property(c, Id(window), state);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, Id(window), state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                            states.constData());
    xcb_flush(c);
}

void X11System::AfterWindowManager(const QWidget* window, std::function<void()> done) {
    // A window manager answers a configure request that changes nothing with
    // a configure notification of its own (as the X conventions ask), or
    // changes the geometry, once it has dealt with everything that came to it
    // before.
    if (Connection() && window->internalWinId() && WindowManagerRuns()) {
        InstallWatch();
        xcb_connection_t* c = Connection();
        const uint32_t noBorder = 0;
        const xcb_void_cookie_t request = xcb_configure_window(c, Id(window), XCB_CONFIG_WINDOW_BORDER_WIDTH, &noBorder);
        auto waiting = std::make_shared<std::function<void()>>(std::move(done));
        AwaitingAnswer()[Id(window)].append({uint16_t(request.sequence), waiting});
        xcb_flush(c);
        // A manager may answer no request that changes nothing
        // (docs/window-managers.md); after a while it is taken to be through.
        QTimer::singleShot(kNoAnswer, qApp, [waiting] { Answer(waiting); });
        return;
    }
    QMetaObject::invokeMethod(qApp, std::move(done), Qt::QueuedConnection);
}

bool X11System::XDisplayAnswers(const QByteArray& display) const {
    if (display.isEmpty())
        return false;
    // A connection in error is a static object that xcb_disconnect leaves alone.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

WindowSystem& System() {
    static X11System x11;
    return x11;
}

} // namespace native
