// The outer geometry of a top-level window, frame and caption bar included.
#include "frame.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#ifdef KROK_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#endif

#ifdef Q_OS_WIN
#include "windowsframe.h"
#endif

QMargins DesignFrame() { return {4, 23, 4, 4}; }

namespace {

// A request the window manager answered otherwise is sent again at most this often.
constexpr int kRequests = 3;
// A window manager that is itself still starting may carry out requests the
// program has already replaced, again and again; each showing undoes that at
// most this often.
constexpr int kReplays = 8;

bool FakesFrame() {
    static const bool fakes = QGuiApplication::platformName() == QLatin1String("offscreen");
    return fakes;
}

// A frame is no wider and no taller than the window it surrounds, and has
// no negative side.
bool Plausible(QMargins m, QSize window) {
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 &&
           m.left() + m.right() <= window.width() && m.top() + m.bottom() <= window.height();
}

// The window system's pixels per logical pixel; 1 where Qt does not scale.
qreal Factor(const QWidget* window) { return QHighDpiScaling::factor(window->windowHandle()); }

bool Scaled(const QWidget* window) { return !qFuzzyCompare(Factor(window), qreal(1)); }

#ifdef KROK_HAVE_XCB

// On X11 the window manager publishes the frame it drew in _NET_FRAME_EXTENTS
// and changes it there; Qt's own frame margins are a guess until then.
xcb_connection_t* Connection() {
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

// Whether a window manager runs (it names its check window on the root).
bool WindowManagerRuns() {
    xcb_connection_t* c = Connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const xcb_atom_t check = Atom("_NET_SUPPORTING_WM_CHECK");
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, false, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool runs = r && r->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(r) == 4;
    std::free(r);
    return runs;
}

// What waits for the window manager's answer to a request that changes
// nothing, by window, with the request's sequence number.
struct AnswerWaiter {
    uint16_t request;
    std::function<void()> done;
};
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
            QMetaObject::invokeMethod(qApp, waiting[i].done, Qt::QueuedConnection);
            waiting.removeAt(i);
        } else {
            ++i;
        }
    }
    if (waiting.isEmpty())
        AwaitingAnswer().erase(it);
}

std::optional<QMargins> FrameExtents(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return std::nullopt;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, false, xcb_window_t(window->internalWinId()), FrameExtentsAtom(),
                            XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> m;
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // left, right, top, bottom
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(r);
    return m;
}

// Where the X server has the window's client area now. Qt's own idea can be
// behind: it takes each geometry the window manager reports, also one that
// a later request has already replaced.
std::optional<QRect> ServerGeometry(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return std::nullopt;
    const auto id = xcb_window_t(window->internalWinId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g)
        return std::nullopt;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr);
    std::optional<QRect> r;
    if (t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(t);
    std::free(g);
    return r;
}

bool Viewable(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return true;
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, xcb_window_t(window->internalWinId())), nullptr);
    const bool viewable = !a || a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    return viewable;
}

// Whether a request can be met yet. A window shown again is configured by
// the X server itself until the window manager maps it, and the manager may
// then size it by the hints Qt wrote as it mapped (in whole logical pixels,
// at a scale factor other than 1): there a request stands until the window
// is mapped.
bool Mapped(const QWidget* window) {
    if (!Scaled(window) || QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return Viewable(window);
}

// Tells a window's OuterFrame when its _NET_FRAME_EXTENTS change, when its
// WM_NORMAL_HINTS were written (Qt writes them on many occasions), and when
// the window system reports a geometry.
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
            if (OuterFrame* f = OuterFrame::Find(QWidget::find(WId(c->window)))) {
                // A window manager's own report (sent, not the server's)
                // gives the place on the screen, the server's the place in
                // the frame.
                const bool sent = e->response_type & 0x80;
                f->GeometryReported(QSize(c->width, c->height),
                                    sent ? std::optional<QPoint>(QPoint(c->x, c->y)) : std::nullopt);
            }
            return false;
        }
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        OuterFrame* f = nullptr;
        if (p->atom == FrameExtentsAtom() || p->atom == XCB_ATOM_WM_NORMAL_HINTS)
            f = OuterFrame::Find(QWidget::find(WId(p->window)));
        if (!f)
            return false;
        if (p->atom == FrameExtentsAtom())
            QMetaObject::invokeMethod(f, &OuterFrame::Check, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(f, &OuterFrame::HintSizes, Qt::QueuedConnection);
        return false;
    }
};

// Whether the window manager has the window maximised or full-screen, as it
// says in _NET_WM_STATE. Qt hears of that later than of the frame that comes
// with it (xfwm4 sets the frame first).
bool ServerMaximised(const QWidget* window) {
    xcb_connection_t* c = Connection();
    if (!c || !window->internalWinId())
        return false;
    static const xcb_atom_t state = Atom("_NET_WM_STATE");
    static const xcb_atom_t states[] = {Atom("_NET_WM_STATE_MAXIMIZED_VERT"), Atom("_NET_WM_STATE_MAXIMIZED_HORZ"),
                                        Atom("_NET_WM_STATE_FULLSCREEN")};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, false, xcb_window_t(window->internalWinId()), state, XCB_ATOM_ATOM, 0, 32), nullptr);
    bool maximised = false;
    if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            maximised = maximised || std::find(std::begin(states), std::end(states), v[i]) != std::end(states);
    }
    std::free(r);
    return maximised;
}

void WatchFrameExtents() {
    static const bool watching = [] {
        if (QGuiApplication::platformName() == QLatin1String("xcb") && Connection())
            qApp->installNativeEventFilter(new FrameExtentsWatch);
        return true;
    }();
    Q_UNUSED(watching);
}

#else

void WatchFrameExtents() {}

bool Mapped(const QWidget*) { return true; }

#endif

// Qt's pixels and the window system's. At a scale factor other than 1 a
// logical pixel covers a fraction of device pixels, so frames, sizes and
// corners are kept in device pixels, where the window system measures them,
// and the program's logical figures are converted once, not rounded again at
// every step.

template <typename T>
T ToDevice(const T& logical, const QWidget* window) {
    return QHighDpi::toNativeWindowGeometry(logical, window->windowHandle());
}

template <typename T>
T ToLogical(const T& device, const QWidget* window) {
    return QHighDpi::fromNativeWindowGeometry(device, window->windowHandle());
}

QPlatformWindow* Platform(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->handle() : nullptr;
}

// Where the program has the window's client area, in device pixels: where it
// asked for it last, or where the window system told it last.
QRect Geometry(const QWidget* window) {
    if (Scaled(window))
        if (const QPlatformWindow* p = Platform(window))
            return p->geometry();
    return ToDevice(window->geometry(), window);
}

// Asks the window system for the client area at `device`, in device pixels
// as they are.
void PlaceNative(QPlatformWindow* p, const QWidget* window, QRect device) {
#ifdef KROK_HAVE_XCB
    // On X11 the request goes out here: Qt would first write its size hints
    // again, with a size step of whole logical pixels, and a window manager
    // that reads them before they are put right rounds the request to it.
    if (xcb_connection_t* c = Connection(); c && QGuiApplication::platformName() == QLatin1String("xcb")) {
        p->QPlatformWindow::setGeometry(device);
        const uint32_t values[] = {uint32_t(device.x()), uint32_t(device.y()), uint32_t(std::max(1, device.width())),
                                   uint32_t(std::max(1, device.height()))};
        xcb_configure_window(c, xcb_window_t(window->internalWinId()),
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values);
        xcb_flush(c);
        return;
    }
#else
    Q_UNUSED(window);
#endif
    p->setGeometry(device);
}

// Asks the window system for the client area at `device`. Qt takes logical
// pixels and rounds them; at a scale factor other than 1 the request goes to
// the window system as it is. A hidden window keeps it for its showing.
void PlaceClient(QWidget* window, QRect device) {
    QPlatformWindow* p = Platform(window);
    if (!p || !Scaled(window)) {
        window->setGeometry(ToLogical(device, window));
        return;
    }
    if (!window->isVisible())
        window->setGeometry(ToLogical(device, window));
    if (p->geometry() != device)
        PlaceNative(p, window, device);
}

// Where the window system has the window's client area now, in device pixels.
QRect ActualGeometry(const QWidget* window) {
#ifdef KROK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto r = ServerGeometry(window))
            return *r;
#endif
    return Geometry(window);
}

// The frame the window system reports for a window, in device pixels, when
// it can be one.
std::optional<QMargins> ReportedFrame(const QWidget* window) {
    std::optional<QMargins> m;
#ifdef KROK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        m = FrameExtents(window);
    else
#endif
#ifdef Q_OS_WIN
    // Qt leaves the sides and the bottom of the frame out (see WindowsFrame).
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        m = WindowsFrame(window);
    else
#endif
    if (const QPlatformWindow* p = Platform(window); p && !p->frameMargins().isNull())
        m = p->frameMargins();
    if (m && !Plausible(*m, Geometry(window).size()))
        m.reset();
    return m;
}

} // namespace

OuterFrame::OuterFrame(QWidget* window)
    : QObject(window), window_(window), frame_(DesignFrame()), known_(FakesFrame()) {
    setObjectName(QStringLiteral("OuterFrame"));
    WatchFrameExtents();
    window->installEventFilter(this);
}

OuterFrame* OuterFrame::Find(const QWidget* window) {
    return window ? window->findChild<OuterFrame*>(QStringLiteral("OuterFrame"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QMargins OuterFrame::Of(const QWidget* window) {
    if (const OuterFrame* f = Find(window))
        return f->Frame();
    if (FakesFrame())
        return DesignFrame();
    if (const auto reported = ReportedFrame(window))
        return ToLogical(*reported, window);
    return DesignFrame();
}

QMargins OuterFrame::Frame() const { return ToLogical(DeviceFrame(), window_); }

QMargins OuterFrame::DeviceFrame() const {
    // The design frame is one of logical pixels, like the layouts.
    return known_ && !FakesFrame() ? frame_ : ToDevice(frame_, window_);
}

QSize OuterFrame::MinimumClient() const {
    return minimumClient_.expandedTo(ToDevice(window_->minimumSize(), window_));
}

bool OuterFrame::NormalState() const {
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
#ifdef KROK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb") && ServerMaximised(window_))
        return false;
#endif
    return true;
}

bool OuterFrame::Passing(bool reported) const {
    if (passing_)
        return true;
    if (!reported)
        return false;
    // Window managers report sizes late: one the window no longer has is
    // history, and so is any while the program waits for an answer, and one
    // of a replaced request carried out late (the met request follows).
    const QRect actual = ActualGeometry(window_);
    return (known_ && Awaiting()) || actual.size() != Geometry(window_).size() || ReplayedAfterMet(actual);
}

QSize OuterFrame::OuterSize() const {
    return ToLogical(Geometry(window_).size().grownBy(DeviceFrame()), window_);
}

QPoint OuterFrame::OuterCorner() const {
    const QMargins f = DeviceFrame();
    return ToLogical(Geometry(window_).topLeft() - QPoint(f.left(), f.top()), window_);
}

void OuterFrame::SetOuterSize(QSize outer) {
    // A maximised window's size is the window manager's. And while the frame
    // changes over, the outer size is the new frame around the old client
    // area, which belongs to neither state (maximising under xfwm4 reports
    // the frame without sides before the screen-wide client area), and so
    // is the size while a maximise or restore goes on; a request made from
    // it would reach the window manager in the middle of its change and be
    // taken for the size of the restored window. The size that follows is
    // looked at again.
    if (changingFrame_ || settlingState_ || (window_->isVisible() && !NormalState()))
        return;
    wantedOuter_ = ToDevice(outer, window_);
    requestsLeft_ = kRequests;
    Request();
}

void OuterFrame::SetOuterCorner(std::function<QPoint(QSize)> rule) {
    cornerRule_ = std::move(rule);
    deviceCorner_.reset();
    cornerWanted_ = true;
    requestsLeft_ = kRequests;
    Request();
}

void OuterFrame::SetOuterCorner(QPoint corner) {
    SetOuterCorner([corner](QSize) { return corner; });
}

void OuterFrame::SetMinimumOuterSize(QSize outer) {
    minimumOuter_ = outer;
    ApplyMinimum();
}

void OuterFrame::ApplyMinimum() {
    if (minimumOuter_.isEmpty())
        return;
    // The minimum is the normal window's: a maximised window's frame (xfwm4
    // drops the sides and the bottom) would make it wider than the normal
    // size the window manager keeps for the restore, which it then refuses.
    const QMargins normal = normalFrame_    ? *normalFrame_
                            : NormalState() ? DeviceFrame()
                                            : ToDevice(DesignFrame(), window_);
    minimumClient_ = ToDevice(minimumOuter_, window_).shrunkBy(normal).expandedTo({0, 0});
    // Qt takes the minimum in logical pixels; the largest one that stays
    // within the device minimum, which the window manager is then told.
    const qreal factor = Factor(window_);
    window_->setMinimumSize(int(minimumClient_.width() / factor), int(minimumClient_.height() / factor));
    HintSizes();
}

void OuterFrame::HintSizes() const {
#ifdef KROK_HAVE_XCB
    if (!Scaled(window_) || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* c = Connection();
    if (!c || !window_->internalWinId())
        return;
    // Qt writes WM_NORMAL_HINTS in whole logical pixels whenever it writes
    // them: a minimum rounded to them, and a size step of one logical pixel
    // rounded to device pixels (2 at 1.5, so a window manager only gives
    // even sizes). They are put right after Qt: the exact minimum, no step.
    const auto id = xcb_window_t(window_->internalWinId());
    uint32_t hints[18] = {};
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, false, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    if (r && r->type == XCB_ATOM_WM_SIZE_HINTS && r->format == 32)
        std::memcpy(hints, xcb_get_property_value(r),
                    std::min<size_t>(sizeof hints, size_t(xcb_get_property_value_length(r))));
    std::free(r);
    // flags, x, y, width, height, minimum width and height, maximum width
    // and height, width and height steps, ...
    constexpr uint32_t kMinimum = 1u << 4, kSteps = 1u << 6;
    uint32_t wanted[18];
    std::memcpy(wanted, hints, sizeof hints);
    if (!minimumOuter_.isEmpty()) {
        wanted[0] |= kMinimum;
        wanted[5] = uint32_t(minimumClient_.width());
        wanted[6] = uint32_t(minimumClient_.height());
    }
    wanted[0] &= ~kSteps;
    wanted[9] = wanted[10] = 0;
    if (std::memcmp(wanted, hints, sizeof hints) == 0)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, wanted);
    xcb_flush(c);
#endif
}

QRect OuterFrame::Wanted(QRect client) const {
    const QMargins f = DeviceFrame();
    if (wantedOuter_) {
        QSize size = wantedOuter_->shrunkBy(f).expandedTo(MinimumClient());
        if (window_->maximumWidth() < QWIDGETSIZE_MAX || window_->maximumHeight() < QWIDGETSIZE_MAX)
            size = size.boundedTo(ToDevice(window_->maximumSize(), window_));
        client.setSize(size);
    }
    if (cornerWanted_) {
        const QPoint corner = deviceCorner_ ? *deviceCorner_
                                            : ToDevice(cornerRule_(ToLogical(client.size().grownBy(f), window_)), window_);
        client.moveTopLeft(corner + QPoint(f.left(), f.top()));
    }
    return client;
}

void OuterFrame::Follow(QRect client) {
    QPlatformWindow* p = Platform(window_);
    if (!p || !window_->isVisible()) {
        Place(client);
        return;
    }
    // What the X server reports, handed to Qt as the platform does with a
    // configure notification, with no request.
    p->QPlatformWindow::setGeometry(client);
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
        window_->windowHandle(), client);
}

void OuterFrame::Place(QRect client) {
    if (!Platform(window_))
        shown_ = client;
    PlaceClient(window_, client);
    HintSizes();
}

void OuterFrame::RequestClient(QRect client) {
    const QMargins f = DeviceFrame();
    wantedOuter_ = client.size().grownBy(f);
    deviceCorner_ = client.topLeft() - QPoint(f.left(), f.top());
    cornerWanted_ = true;
    requestsLeft_ = kRequests;
    Request();
}

void OuterFrame::Request() {
    const QRect client = Wanted(Geometry(window_));
    if (!lastRequest_.isNull() && client != lastRequest_)
        replaced_.push_back(lastRequest_);
    lastRequest_ = client;
    Place(client);
}

bool OuterFrame::RequestMet() const { return actual_ == Wanted(actual_); }

bool OuterFrame::Replayed(QRect client) const {
    // Maximising and the like are the user's, whatever the geometry.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    const QSize least = MinimumClient();
    // A replaced request comes back whole, or as its size alone, or as its
    // place alone with the size the window has; a place alone with another
    // size is the user's (a drag of the frame's bottom or right edge keeps
    // the place).
    return std::any_of(replaced_.begin(), replaced_.end(), [&](QRect r) {
        return (client.topLeft() == r.topLeft() && client.size() == lastRequest_.size()) ||
               client.size() == r.size() || client.size() == r.size().expandedTo(least);
    });
}

bool OuterFrame::ReplayedAfterMet(QRect client) const {
    return met_ && client != *met_ && replaysLeft_ > 0 && Replayed(client);
}

void OuterFrame::Met() {
    met_ = actual_;
    Forget();
    emit Settled();
}

void OuterFrame::SettleState() {
    // Maximising and restoring change the client area and the frame one
    // after the other, in either order (openbox gives the restored client
    // area before the frame, xfwm4 the frame first): until the window manager
    // is through, an outer size is one state's frame around the other's
    // client area. The program asks for no size in between; once through,
    // the size is taken in afresh.
    settlingState_ = true;
    const int change = ++stateChanges_;
    AfterWindowManager(window_, [self = QPointer<OuterFrame>(this), change] {
        if (!self || change != self->stateChanges_)
            return;
        self->settlingState_ = false;
        self->Check();
        emit self->Settled();
    });
}

void OuterFrame::Forget() {
    wantedOuter_.reset();
    cornerWanted_ = false;
}

void OuterFrame::Adopt(QMargins frame) {
    // The outer size the program asked for stays; so does its corner.
    if (!wantedOuter_ && !known_)
        wantedOuter_ = Geometry(window_).size().grownBy(DeviceFrame());
    // The window passes through sizes that belong to neither frame while it
    // changes over; FrameChanged tells when it is through.
    passing_ = true;
    frame_ = frame;
    known_ = true;
    if (NormalState())
        normalFrame_ = frame;
    if (window_->isMaximized() || window_->isFullScreen()) {
        Forget();
    } else if (Awaiting()) {
        // No minimum of the old frame may bend the new size.
        if (!minimumOuter_.isEmpty()) {
            minimumClient_ = QSize();
            window_->setMinimumSize(0, 0);
        }
        requestsLeft_ = kRequests;
        Request();
    }
    ApplyMinimum();
    passing_ = false;
    changingFrame_ = true;
    emit FrameChanged();
    changingFrame_ = false;
}

void OuterFrame::Check() {
    if (FakesFrame())
        return;
    const auto reported = ReportedFrame(window_);
    // A window manager that lets go of a hidden window may leave it an empty
    // frame; that is no frame the window will be shown with.
    const bool let_go = reported && reported->isNull() && Scaled(window_) && OffScreen(window_);
    if (reported && !let_go && (!known_ || *reported != frame_))
        Adopt(*reported);
    else
        HintSizes();
}

void OuterFrame::Answered() {
    answerQueued_ = false;
    Check();
    // The program goes by where the window really is.
    actual_ = ActualGeometry(window_);
    if (actual_ != Geometry(window_)) {
        // Sizes from before a request of the program's are passing ones.
        passing_ = known_ && Awaiting();
        // While a maximise or restore goes on, a request for it could reach
        // the window manager after it has moved on and take the window back
        // with it; then the geometry is only taken in. Otherwise it is asked
        // for as well: a manager that carries out an old request late (fluxbox
        // at start-up) is then answered by the program's next request.
        if (settlingState_ || !NormalState())
            Follow(actual_);
        else
            Place(actual_);
        passing_ = false;
    }
    if (known_ && !Awaiting() && met_ && actual_ != *met_) {
        if (ReplayedAfterMet(actual_)) {
            // A replaced request carried out late: the met one again.
            --replaysLeft_;
            RequestClient(*met_);
            return;
        }
        met_.reset(); // moved or sized by the user, through the window manager
    }
    if (!known_ || !Awaiting())
        return;
    if (!Mapped(window_))
        return;
    // The window system has answered with the real frame in place: the
    // request is met, or it is sent again while there are tries left.
    if (RequestMet()) {
        Met();
    } else if (replaysLeft_ > 0 && Replayed(actual_)) {
        // Not the window manager's answer yet, but a replaced request.
        --replaysLeft_;
        Request();
    } else if (requestsLeft_ == 0) {
        Forget();
        emit Settled();
    } else {
        --requestsLeft_;
        Request();
    }
}

void OuterFrame::GeometryReported(QSize size, std::optional<QPoint> onScreen) {
    if (!Scaled(window_))
        return;
    // A new size, or the answer to a request. A window manager that
    // animates minimising and restoring moves the frame through places that
    // are no answer; only the place asked for is one.
    const QRect now = Geometry(window_);
    if (size != now.size() || (Awaiting() && (!onScreen || *onScreen == now.topLeft())))
        Reported();
}

void OuterFrame::Reported() {
    if (!answerQueued_) {
        answerQueued_ = true;
        QMetaObject::invokeMethod(this, &OuterFrame::Answered, Qt::QueuedConnection);
    }
}

void OuterFrame::ShowWhereItWas() {
    // The device geometry the window had, unless the program has moved it
    // since; before the window is mapped, so the window manager sees only it.
    QPlatformWindow* p = Platform(window_);
    if (p && shown_ && Scaled(window_) && ToLogical(*shown_, window_) == window_->geometry()) {
        if (p->geometry() != *shown_)
            p->setGeometry(*shown_);
        // Qt writes its size hints once more as it maps the window; what a
        // window manager rounds to them is asked for again.
        RequestClient(*shown_);
    }
    shown_.reset();
}

bool OuterFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_->windowHandle() && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        ShowWhereItWas();
        return false;
    }
    // Mapped: a request that waited for it is looked at again.
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose && Awaiting()) {
        Reported();
        return false;
    }
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        // Hidden by the program (a form closed by the user is hidden too):
        // the native window stays, and the next showing puts it where it
        // was. A spontaneous hide is the window system's own (minimising).
        // A window whose native window Qt ends (a closed message) has a new
        // one made from the logical geometry at its next showing.
        if (event->spontaneous())
            shown_.reset();
        else
            shown_ = Geometry(window_);
        replaced_.clear();
        lastRequest_ = QRect();
        met_.reset();
        break;
    case QEvent::Show:
        // A native window that exists now is not mapped yet; one that
        // closing ended is made again right after this.
        if (event->spontaneous())
            shown_.reset();
        else if (Platform(window_))
            ShowWhereItWas();
        replaysLeft_ = kReplays;
        // Every geometry the window system reports is an answer to the
        // program's request, or a change of its own.
        if (QWindow* handle = window_->windowHandle(); handle && handle != watched_) {
            watched_ = handle;
            handle->installEventFilter(this);
            for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
                connect(handle, changed, this, &OuterFrame::Reported);
        }
        QMetaObject::invokeMethod(this, &OuterFrame::Check, Qt::QueuedConnection);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A report that repeats an earlier one changes no QWindow property,
        // but it still moves or sizes the widget.
        if (event->spontaneous())
            Reported();
        break;
    case QEvent::WindowStateChange: {
        // The minimum stays the normal window's.
        ApplyMinimum();
        const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if ((before ^ window_->windowState()) & (Qt::WindowMaximized | Qt::WindowFullScreen))
            SettleState();
        break;
    }
    case QEvent::ActivationChange:
        // By the time the window manager hands over the focus it has
        // usually placed the window; a request met by then is done.
        Check();
        if (known_ && Awaiting()) {
            actual_ = ActualGeometry(window_);
            if (actual_ == Geometry(window_) && RequestMet() && Mapped(window_))
                Met();
        }
        break;
    default:
        break;
    }
    return false;
}

QMargins FrameMarginsOf(const QWidget* window) { return OuterFrame::Of(window); }

bool OffScreen(const QWidget* window) {
    if (!window->windowHandle() || !window->windowHandle()->isExposed())
        return true;
#ifdef KROK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return !Viewable(window);
#endif
    return false;
}

QPoint OuterTopLeft(const QWidget* window) {
    if (const OuterFrame* f = OuterFrame::Find(window))
        return f->OuterCorner();
    const QMargins m = FrameMarginsOf(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}

void AfterWindowManager(const QWidget* window, std::function<void()> done) {
#ifdef KROK_HAVE_XCB
    // A window manager answers a configure request that changes nothing with
    // a configure notification of its own (as the X conventions ask), or
    // changes the geometry, once it has dealt with everything that came to it
    // before.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && Connection() && window->internalWinId() &&
        WindowManagerRuns()) {
        WatchFrameExtents();
        xcb_connection_t* c = Connection();
        const auto id = xcb_window_t(window->internalWinId());
        const uint32_t noBorder = 0;
        const xcb_void_cookie_t request = xcb_configure_window(c, id, XCB_CONFIG_WINDOW_BORDER_WIDTH, &noBorder);
        AwaitingAnswer()[id].append({uint16_t(request.sequence), std::move(done)});
        xcb_flush(c);
        return;
    }
#else
    Q_UNUSED(window);
#endif
    QMetaObject::invokeMethod(qApp, std::move(done), Qt::QueuedConnection);
}
