// The rules that keep a top-level window at the outer size and corner the
// program asks for, whatever frame the window system draws around it.
#include "windowing/rules/framerule.h"

#include <algorithm>
#include <cstdlib>

QMargins DesignFrame() { return {4, 23, 4, 4}; }

bool Plausible(QMargins m, QSize window) {
    return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 &&
           m.left() + m.right() <= window.width() && m.top() + m.bottom() <= window.height();
}

namespace {

// A request the window manager answered otherwise is sent again at most this often.
constexpr int kRequests = 3;
// A window manager that is itself still starting may carry out requests the
// program has already replaced, again and again; each showing undoes that at
// most this often.
constexpr int kReplays = 8;
// How far, in device pixels, a window manager's answer may round a size.
constexpr int kRounding = 2;

} // namespace

FrameRule::FrameRule(FrameWindow& window) : window_(window), frame_(DesignFrame()), known_(window.FakesFrame()) {
    if (window.Unframed()) {
        frame_ = QMargins();
        known_ = true;
        unframed_ = true;
    }
}

QMargins FrameRule::DeviceFrame() const {
    if (known_ && !window_.FakesFrame())
        return frame_;
    if (guess_)
        return *guess_;
    // The design frame is one of logical pixels, like the layouts.
    return window_.ToDevice(frame_);
}

QSize FrameRule::MinimumClient() const { return minimumClient_.expandedTo(window_.MinimumClient()); }

bool FrameRule::NormalState() const { return !window_.Maximised() && !window_.ManagerMaximised(); }

bool FrameRule::Passing(bool reported) const {
    if (passing_)
        return true;
    if (!reported)
        return false;
    // Window managers report sizes late: one the window no longer has is
    // history, and so is any while the program waits for an answer, and one
    // of a replaced request carried out late (the met request follows).
    const QRect actual = window_.ActualGeometry();
    return (known_ && Awaiting()) || actual.size() != window_.Geometry().size() || ReplayedAfterMet(actual);
}

QSize FrameRule::OuterSize() const {
    // Until the window is first shown, the size asked for, within the
    // window's limits: its client area is Qt's, in logical pixels, and the
    // round trip through them can be a pixel off at a scale other than 1.
    if (wantedOuter_ && !window_.HasNative())
        return window_.ToLogical(Wanted(window_.Geometry()).size().grownBy(DeviceFrame()));
    return window_.ToLogical(window_.Geometry().size().grownBy(DeviceFrame()));
}

QPoint FrameRule::OuterCorner() const {
    const QMargins f = DeviceFrame();
    return window_.ToLogical(window_.Geometry().topLeft() - QPoint(f.left(), f.top()));
}

void FrameRule::SetOuterSize(QSize outer) {
    // A maximised window's size is the window manager's. And while the frame
    // changes over, the outer size is the new frame around the old client
    // area, which belongs to neither state (maximising under xfwm4 reports
    // the frame without sides before the screen-wide client area), and so
    // is the size while a maximise or restore goes on; a request made from
    // it would reach the window manager in the middle of its change and be
    // taken for the size of the restored window. The size that follows is
    // looked at again.
    if (changingFrame_ || settlingState_ || (window_.Visible() && !NormalState()))
        return;
    wantedOuter_ = window_.ToDevice(outer);
    BeginRequest();
    Request();
    MetAlready();
}

void FrameRule::SetOuterCorner(std::function<QPoint(QSize)> rule) {
    cornerRule_ = std::move(rule);
    deviceCorner_.reset();
    cornerWanted_ = true;
    BeginRequest();
    Request();
    MetAlready();
}

void FrameRule::MetAlready() {
    // A window system asked for the geometry a window has already may say
    // nothing back (Windows reports no change), and one that carries a
    // request out at once (Windows again) has it before Qt hears of it. A
    // request left waiting would take every size after it for a passing
    // one, the maximised window's too. A report that still comes finds the
    // request met.
    if (!known_ || !Awaiting() || !window_.Visible() || !window_.Mapped() || !NormalState() || settlingState_)
        return;
    actual_ = window_.ActualGeometry();
    if (RequestMet())
        Met();
}

void FrameRule::SetMinimumOuterSize(QSize outer) {
    minimumOuter_ = outer;
    ApplyMinimum();
}

void FrameRule::ApplyMinimum() {
    if (minimumOuter_.isEmpty())
        return;
    // The minimum is the normal window's: a maximised window's frame (xfwm4
    // drops the sides and the bottom) would make it wider than the normal
    // size the window manager keeps for the restore, which it then refuses.
    const QMargins normal = normalFrame_    ? *normalFrame_
                            : NormalState() ? DeviceFrame()
                                            : window_.ToDevice(DesignFrame());
    minimumClient_ = window_.ToDevice(minimumOuter_).shrunkBy(normal).expandedTo({0, 0});
    // Qt takes the minimum in logical pixels; the largest one that stays
    // within the device minimum, which the window manager is then told.
    const qreal factor = window_.Factor();
    const QSize hinted = HintedMinimum();
    window_.SetMinimumClient(QSize(int(hinted.width() / factor), int(hinted.height() / factor)));
    TellMinimum();
}

QSize FrameRule::HintedMinimum() const {
    // While the request for a new frame's geometry is on its way, the window
    // still has the size it had: a minimum above it would have the window
    // manager bend that size to the minimum first (KWin, which waits for the
    // program to draw a size before it takes it, enforces a new minimum on
    // the old size at once), one more change on the screen. The minimum
    // follows whole once the request is met or given up.
    // At a scale factor other than 1, where Qt writes size hints with a
    // step of its own until they are put right, the minimum is told whole:
    // a lowered one left the manager's answer a device pixel short (openbox
    // at 2x and at 144 dpi, now and then).
    if (newFrameRequest_ && qFuzzyCompare(window_.Factor(), qreal(1)) && window_.Visible() && window_.Mapped())
        return minimumClient_.boundedTo(window_.ActualGeometry().size());
    return minimumClient_;
}

void FrameRule::TellMinimum() const { window_.HintSizes(minimumOuter_.isEmpty() ? QSize() : HintedMinimum()); }

QRect FrameRule::Wanted(QRect client) const {
    const QMargins f = DeviceFrame();
    if (wantedOuter_) {
        QSize size = wantedOuter_->shrunkBy(f).expandedTo(MinimumClient());
        if (const auto maximum = window_.MaximumClient())
            size = size.boundedTo(*maximum);
        client.setSize(size);
    }
    if (cornerWanted_) {
        const QPoint corner = deviceCorner_ ? *deviceCorner_
                                            : window_.ToDevice(cornerRule_(window_.ToLogical(client.size().grownBy(f))));
        client.moveTopLeft(corner + QPoint(f.left(), f.top()));
    }
    return client;
}

void FrameRule::TakeIn(QRect client) {
    if (!window_.HasNative() || !window_.Visible()) {
        Send(client);
        return;
    }
    window_.AdoptGeometry(client);
}

void FrameRule::Send(QRect client) {
    if (!window_.HasNative() || (again_ && !window_.Visible()))
        shown_ = client;
    window_.RequestGeometry(client);
    TellMinimum();
    // A window manager may drop a request without a word (mutter drops one
    // during a drag of the frame): once it has dealt with it, the program
    // goes by where the window on the screen is. Nothing is asked again
    // then (a manager that is still starting drops requests for a while,
    // and the tries are for its answers). Before the map the manager is
    // told nothing more: it maps the window where the program asked last.
    if (window_.HasNative() && window_.Visible() && window_.Mapped() && !window_.OffScreen()) {
        ++onTheirWay_;
        window_.AfterWindowManager([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired())
                return;
            --onTheirWay_;
            if (!window_.Visible() || window_.OffScreen())
                return;
            // The answer held back is looked at now that the manager is
            // through with every request.
            if (onTheirWay_ == 0 && heldBack_) {
                heldBack_ = false;
                Answered();
            } else {
                GoBy(false);
            }
        });
    }
}

bool FrameRule::GoBy(bool askAgain) {
    // The program goes by where the window really is.
    actual_ = window_.ActualGeometry();
    if (actual_ == window_.Geometry())
        return false;
    // Sizes from before a request of the program's are passing ones.
    passing_ = known_ && Awaiting();
    if (askAgain)
        Send(actual_);
    else
        TakeIn(actual_);
    passing_ = false;
    return true;
}

void FrameRule::RequestClient(QRect client) {
    const QMargins f = DeviceFrame();
    wantedOuter_ = client.size().grownBy(f);
    deviceCorner_ = client.topLeft() - QPoint(f.left(), f.top());
    cornerWanted_ = true;
    BeginRequest();
    Request();
}

void FrameRule::BeginRequest() {
    requestsLeft_ = kRequests;
    sizeBefore_ = window_.ActualGeometry().size();
}

bool FrameRule::FromOutside(QRect client) const {
    // A window manager that answers a request otherwise moves the window
    // (its placement), rounds the size by a pixel or two (at a scale factor
    // other than 1), or has not carried out the new size yet; a size that is
    // further from both the one asked for and the one the window had is
    // given from outside. Any size while a maximise or restore goes on is
    // the window manager's (a maximised window's never gets here).
    if (settlingState_)
        return false;
    const auto near = [](QSize a, QSize b) {
        return std::abs(a.width() - b.width()) <= kRounding && std::abs(a.height() - b.height()) <= kRounding;
    };
    return !near(client.size(), Wanted(client).size()) && !near(client.size(), sizeBefore_);
}

void FrameRule::Request() {
    const QRect client = Wanted(window_.Geometry());
    // A request that was met is no replaced one: the window standing there
    // still is no request carried out late.
    if (!lastRequest_.isNull() && client != lastRequest_ && !(met_ && lastRequest_ == *met_))
        replaced_.push_back(lastRequest_);
    lastRequest_ = client;
    Send(client);
}

bool FrameRule::RequestMet() const { return actual_ == Wanted(actual_); }

bool FrameRule::Replayed(QRect client) const {
    // Maximising and the like are the user's, whatever the geometry.
    if (window_.Maximised() || window_.Minimised())
        return false;
    const QSize least = MinimumClient();
    // A replaced request comes back whole, or as its size alone, or as its
    // place alone with the size the window has; a place alone with another
    // size is the user's (a drag of the frame's bottom or right edge keeps
    // the place). The size the program asks for now tells nothing alone,
    // though a replaced request had it too: the window moved at that size
    // was moved by the user.
    const bool newSize = client.size() != lastRequest_.size();
    return std::any_of(replaced_.begin(), replaced_.end(), [&](QRect r) {
        return (client.topLeft() == r.topLeft() && !newSize) ||
               (newSize && (client.size() == r.size() || client.size() == r.size().expandedTo(least)));
    });
}

bool FrameRule::ReplayedAfterMet(QRect client) const {
    return met_ && client != *met_ && replaysLeft_ > 0 && Replayed(client);
}

void FrameRule::Met() {
    met_ = actual_;
    Forget();
    window_.Settled();
}

void FrameRule::SettleState() {
    // Maximising and restoring change the client area and the frame one
    // after the other, in either order (openbox gives the restored client
    // area before the frame, xfwm4 the frame first): until the window manager
    // is through, an outer size is one state's frame around the other's
    // client area. The program asks for no size in between; once through,
    // the size is taken in afresh.
    settlingState_ = true;
    const int change = ++stateChanges_;
    window_.AfterWindowManager([this, alive = std::weak_ptr<bool>(alive_), change] {
        if (alive.expired() || change != stateChanges_)
            return;
        settlingState_ = false;
        FrameMayHaveChanged();
        window_.Settled();
    });
}

void FrameRule::Forget() {
    wantedOuter_.reset();
    cornerWanted_ = false;
    if (newFrameRequest_) {
        newFrameRequest_ = false;
        ApplyMinimum();
    }
}

void FrameRule::Adopt(QMargins frame) {
    // The outer size the program asked for stays; so does its corner. So it
    // does where a window manager that started after the program frames the
    // window first.
    if (!wantedOuter_ && (!known_ || unframed_))
        wantedOuter_ = window_.Geometry().size().grownBy(DeviceFrame());
    if (unframed_ && cornerRule_ && !deviceCorner_)
        cornerWanted_ = true;
    unframed_ = false;
    // The window passes through sizes that belong to neither frame while it
    // changes over; FrameChanged tells when it is through.
    passing_ = true;
    frame_ = frame;
    known_ = true;
    if (NormalState())
        normalFrame_ = frame;
    if (window_.Maximised()) {
        Forget();
    } else if (Awaiting()) {
        // No minimum of the old frame may bend the new size.
        if (!minimumOuter_.isEmpty()) {
            minimumClient_ = QSize();
            window_.SetMinimumClient(QSize(0, 0));
        }
        newFrameRequest_ = true;
        BeginRequest();
        Request();
    }
    ApplyMinimum();
    passing_ = false;
    changingFrame_ = true;
    window_.FrameChanged();
    changingFrame_ = false;
}

void FrameRule::FrameMayHaveChanged() {
    if (window_.FakesFrame())
        return;
    auto reported = window_.ReportedFrame();
    if (reported && !Plausible(*reported, window_.Geometry().size()))
        reported.reset();
    // A window manager that lets go of a hidden window may leave it an empty
    // frame (openbox); that is no frame the window will be shown with.
    const bool let_go = reported && reported->isNull() && window_.OffScreen();
    if (reported && !let_go && (!known_ || *reported != frame_))
        Adopt(*reported);
    else
        TellMinimum();
}

void FrameRule::Answered() {
    answerQueued_ = false;
    // What a window manager does with a window the program hid is no answer.
    if (again_ && !window_.Visible())
        return;
    FrameMayHaveChanged();
    // While the program's request is on its way the geometry is asked for
    // as well: a manager that carries out an old request late (fluxbox at
    // start-up) is then answered by the program's next request. Otherwise
    // it is only taken in: a request for it could reach the window manager
    // after it has moved on (the user's drag of the frame, a maximise or
    // restore) and take the window back with it. Nor is it asked for
    // before the manager has come to the program's requests: it may be
    // where the window stood before them (KWin, busy, reports the window
    // at its mapped geometry), and the manager would carry out the new
    // request and then the old geometry. It is asked for once the manager
    // is through, if still needed. And before the frame is reported it is
    // the manager's own placement as it frames the window (fluxbox puts a
    // message a pixel off), which the request for the frame puts right.
    // Before the map, the manager maps the window where the program asked
    // last: a report then is of a request it has not dealt with all of yet
    // (openbox had passed on the size Qt asked for alone, at a scale other
    // than 1, where the map is told), and asking for it would map the
    // window there.
    const bool askAgain = known_ && window_.Mapped() && Awaiting() && !settlingState_ && NormalState();
    if (askAgain && onTheirWay_ > 0) {
        if (GoBy(false))
            heldBack_ = true;
    } else {
        GoBy(askAgain);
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
    // Nor is a maximised window's size: no request goes out while the
    // window is maximised (the manager could take it for the size of the
    // restored window, or restore to it); the one waiting is looked at again
    // with the restored window's size.
    if (!window_.Mapped() || !NormalState())
        return;
    // The window system has answered with the real frame in place: the
    // request is met, or it is sent again while there are tries left.
    if (RequestMet()) {
        Met();
    } else if (replaysLeft_ > 0 && Replayed(actual_)) {
        // Not the window manager's answer yet, but a replaced request.
        --replaysLeft_;
        Request();
    } else if (requestsLeft_ == 0 || FromOutside(actual_)) {
        // Out of tries, or the user's drag of the frame's edge reached the
        // window manager before the request did: the size stands.
        Forget();
        window_.Settled();
    } else {
        --requestsLeft_;
        Request();
    }
}

void FrameRule::GeometryReported(QSize size, std::optional<QPoint> onScreen) {
    if (qFuzzyCompare(window_.Factor(), qreal(1)))
        return;
    // A new size, or the answer to a request. A window manager that
    // animates minimising and restoring moves the frame through places that
    // are no answer; only the place asked for is one.
    const QRect now = window_.Geometry();
    if (size != now.size() || (Awaiting() && (!onScreen || *onScreen == now.topLeft())))
        Reported();
}

void FrameRule::Reported() {
    if (answerQueued_)
        return;
    answerQueued_ = true;
    window_.Later([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            Answered();
    });
}

void FrameRule::ShowWhereItWas() {
    // The geometry the window had, unless the program has moved it since;
    // before the window is mapped, so the window manager sees only it. A
    // manager that let the hidden window go may have put it where its frame
    // stood (metacity, mutter); at a scale factor other than 1 a native
    // window made anew has only the logical geometry.
    const bool scaled = !qFuzzyCompare(window_.Factor(), qreal(1));
    if (window_.HasNative() && shown_ &&
        (again_ || (scaled && window_.ToLogical(*shown_) == window_.LogicalGeometry()))) {
        window_.PlaceBeforeMap(*shown_);
        // Qt writes its size hints once more as it maps the window; what a
        // window manager rounds to them is asked for again.
        RequestClient(*shown_);
    }
    shown_.reset();
    again_ = false;
}

void FrameRule::NativeMade() { ShowWhereItWas(); }

void FrameRule::Exposed() {
    // Mapped: a request that waited for it is looked at again.
    if (Awaiting())
        Reported();
}

void FrameRule::Hidden(bool spontaneous) {
    // Hidden by the program (a form closed by the user is hidden too): the
    // native window stays, and the next showing puts it where it was. A
    // spontaneous hide is the window system's own (minimising). A window
    // whose native window Qt ends (a closed message) has a new one made from
    // the logical geometry at its next showing.
    if (spontaneous) {
        shown_.reset();
    } else {
        shown_ = window_.Geometry();
        again_ = window_.HasNative();
    }
    replaced_.clear();
    lastRequest_ = QRect();
    met_.reset();
}

void FrameRule::Shown(bool spontaneous) {
    // A native window that exists now is not mapped yet; one that
    // closing ended is made again right after this.
    if (spontaneous) {
        shown_.reset();
    } else if (window_.HasNative()) {
        // Where the window manager can tell its frame before the window is
        // mapped, the window is mapped with it: at its final geometry.
        if (!known_) {
            window_.AskFrame();
            FrameMayHaveChanged();
            // Where it cannot (fluxbox, KWin), the frame it drew around
            // another window of the program is the likeliest: the window is
            // placed for that, and appears at its final geometry where it is
            // the same.
            if (!known_ && !guess_) {
                guess_ = window_.OthersFrame();
                if (guess_ && *guess_ != window_.ToDevice(frame_) && Awaiting()) {
                    BeginRequest();
                    Request();
                }
            }
        }
        ShowWhereItWas();
    }
    replaysLeft_ = kReplays;
    window_.Later([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            FrameMayHaveChanged();
    });
}

void FrameRule::StateChanged(bool maximising) {
    // The minimum stays the normal window's.
    ApplyMinimum();
    if (maximising)
        SettleState();
}

void FrameRule::ActivationChanged() {
    // By the time the window manager hands over the focus it has
    // usually placed the window; a request met by then is done.
    FrameMayHaveChanged();
    if (known_ && Awaiting()) {
        actual_ = window_.ActualGeometry();
        if (actual_ == window_.Geometry() && RequestMet() && window_.Mapped())
            Met();
    }
}
