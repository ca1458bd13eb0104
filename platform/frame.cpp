// The outer geometry of a top-level window, frame and caption bar included.
#include "frame.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#ifdef KROK_HAVE_XCB
#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>
#include <cstdlib>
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

#ifdef KROK_HAVE_XCB

// On X11 the window manager publishes the frame it drew in _NET_FRAME_EXTENTS
// and changes it there; Qt's own frame margins are a guess until then.
xcb_connection_t* Connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t FrameExtentsAtom() {
    static const xcb_atom_t atom = [] {
        xcb_connection_t* c = Connection();
        static const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, false, sizeof name - 1, name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }();
    return atom;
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
        // left, right, top, bottom, in device pixels
        const qreal ratio = window->devicePixelRatioF();
        const auto logical = [ratio](uint32_t d) { return qRound(qreal(d) / ratio); };
        m = QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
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
    if (t) {
        const qreal ratio = window->devicePixelRatioF();
        const auto logical = [ratio](int d) { return qRound(qreal(d) / ratio); };
        r = QRect(logical(t->dst_x), logical(t->dst_y), logical(g->width), logical(g->height));
    }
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

// Tells a window's OuterFrame when its _NET_FRAME_EXTENTS change.
class FrameExtentsWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->atom != FrameExtentsAtom())
            return false;
        if (OuterFrame* f = OuterFrame::Find(QWidget::find(WId(p->window))))
            QMetaObject::invokeMethod(f, &OuterFrame::Check, Qt::QueuedConnection);
        return false;
    }
};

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

#endif

// Where the window system has the window's client area now.
QRect ActualGeometry(const QWidget* window) {
#ifdef KROK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (const auto r = ServerGeometry(window))
            return *r;
#endif
    return window->geometry();
}

// The frame the window system reports for a window, when it can be one.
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
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        m = handle->frameMargins();
    if (m && !Plausible(*m, window->size()))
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
    return ReportedFrame(window).value_or(DesignFrame());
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
    return (known_ && Awaiting()) || actual.size() != window_->size() || ReplayedAfterMet(actual);
}

QSize OuterFrame::OuterSize() const { return window_->size().grownBy(frame_); }

QPoint OuterFrame::OuterCorner() const {
    return window_->geometry().topLeft() - QPoint(frame_.left(), frame_.top());
}

void OuterFrame::SetOuterSize(QSize outer) {
    wantedOuter_ = outer;
    requestsLeft_ = kRequests;
    Request();
}

void OuterFrame::SetOuterCorner(std::function<QPoint(QSize)> rule) {
    cornerRule_ = std::move(rule);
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
    window_->setMinimumSize(minimumOuter_.shrunkBy(frame_).expandedTo({0, 0}));
}

QRect OuterFrame::Wanted(QRect client) const {
    if (wantedOuter_)
        client.setSize(wantedOuter_->shrunkBy(frame_)
                           .expandedTo(window_->minimumSize())
                           .boundedTo(window_->maximumSize()));
    if (cornerWanted_)
        client.moveTopLeft(cornerRule_(client.size().grownBy(frame_)) + QPoint(frame_.left(), frame_.top()));
    return client;
}

void OuterFrame::Request() {
    const QRect client = Wanted(window_->geometry());
    if (!lastRequest_.isNull() && client != lastRequest_)
        replaced_.push_back(lastRequest_);
    lastRequest_ = client;
    window_->setGeometry(client);
}

bool OuterFrame::RequestMet() const { return actual_ == Wanted(actual_); }

bool OuterFrame::Replayed(QRect client) const {
    // Maximising and the like are the user's, whatever the geometry.
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    const QSize least = window_->minimumSize();
    return std::any_of(replaced_.begin(), replaced_.end(), [&](QRect r) {
        return client.topLeft() == r.topLeft() || client.size() == r.size() ||
               client.size() == r.size().expandedTo(least);
    });
}

bool OuterFrame::ReplayedAfterMet(QRect client) const {
    return met_ && client != *met_ && replaysLeft_ > 0 && Replayed(client);
}

void OuterFrame::Forget() {
    wantedOuter_.reset();
    cornerWanted_ = false;
}

void OuterFrame::Adopt(QMargins frame) {
    // The outer size the program asked for stays; so does its corner.
    if (!wantedOuter_ && !known_)
        wantedOuter_ = OuterSize();
    // The window passes through sizes that belong to neither frame while it
    // changes over; FrameChanged tells when it is through.
    passing_ = true;
    frame_ = frame;
    known_ = true;
    if (window_->isMaximized() || window_->isFullScreen()) {
        Forget();
    } else if (Awaiting()) {
        // No minimum of the old frame may bend the new size.
        if (!minimumOuter_.isEmpty())
            window_->setMinimumSize(0, 0);
        requestsLeft_ = kRequests;
        Request();
    }
    ApplyMinimum();
    passing_ = false;
    emit FrameChanged();
}

void OuterFrame::Check() {
    if (FakesFrame())
        return;
    if (const auto reported = ReportedFrame(window_); reported && (!known_ || *reported != frame_))
        Adopt(*reported);
}

void OuterFrame::Answered() {
    answerQueued_ = false;
    Check();
    // The program goes by where the window really is.
    actual_ = ActualGeometry(window_);
    if (actual_ != window_->geometry()) {
        // Sizes from before a request of the program's are passing ones.
        passing_ = known_ && Awaiting();
        window_->setGeometry(actual_);
        passing_ = false;
    }
    if (known_ && !Awaiting() && met_ && actual_ != *met_) {
        if (ReplayedAfterMet(actual_)) {
            // A replaced request carried out late: the met one again.
            --replaysLeft_;
            wantedOuter_ = met_->size().grownBy(frame_);
            SetOuterCorner(met_->topLeft() - QPoint(frame_.left(), frame_.top()));
            return;
        }
        met_.reset(); // moved or sized by the user, through the window manager
    }
    if (!known_ || !Awaiting())
        return;
    // The window system has answered with the real frame in place: the
    // request is met, or it is sent again while there are tries left.
    if (RequestMet()) {
        met_ = actual_;
        Forget();
        emit Settled();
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

void OuterFrame::Reported() {
    if (!answerQueued_) {
        answerQueued_ = true;
        QMetaObject::invokeMethod(this, &OuterFrame::Answered, Qt::QueuedConnection);
    }
}

bool OuterFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        replaced_.clear();
        lastRequest_ = QRect();
        met_.reset();
        break;
    case QEvent::Show:
        replaysLeft_ = kReplays;
        // Every geometry the window system reports is an answer to the
        // program's request, or a change of its own.
        if (QWindow* handle = window_->windowHandle(); handle && !watching_) {
            watching_ = true;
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
    case QEvent::ActivationChange:
        // By the time the window manager hands over the focus it has
        // usually placed the window; a request met by then is done.
        Check();
        if (known_ && Awaiting()) {
            actual_ = ActualGeometry(window_);
            if (actual_ == window_->geometry() && RequestMet()) {
                met_ = actual_;
                Forget();
            }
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
    const QMargins m = FrameMarginsOf(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}
