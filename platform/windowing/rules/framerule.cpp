// The rules that keep a top-level window at the outer size and corner the
// program asks for, whatever frame the window system draws around it.
#include "windowing/rules/framerule.h"

#include <algorithm>
#include <cstdlib>

QMargins DesignFrame() { return {4, 23, 4, 4}; }

bool Plausible(QMargins frame, QSize window) {
    return frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0 &&
           frame.left() + frame.right() <= window.width() && frame.top() + frame.bottom() <= window.height();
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

// Within kRounding on either axis.
bool Near(QSize a, QSize b) {
    return std::abs(a.width() - b.width()) <= kRounding && std::abs(a.height() - b.height()) <= kRounding;
}
bool Near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= kRounding && std::abs(a.y() - b.y()) <= kRounding; }

} // namespace

FrameRule::FrameRule(FrameWindow& window)
    : window_(window), source_(window.FakesFrame() ? FrameSource::Faked : FrameSource::Design), frame_(DesignFrame()) {
    if (window.Unframed()) {
        frame_ = QMargins();
        source_ = FrameSource::None;
    }
}

bool FrameRule::Known() const {
    return source_ == FrameSource::Reported || source_ == FrameSource::Faked || source_ == FrameSource::None;
}

QMargins FrameRule::DeviceFrame() const {
    switch (source_) {
    case FrameSource::Reported:
    case FrameSource::None:
        return frame_;
    case FrameSource::Guessed:
        return guess_;
    case FrameSource::Design:
    case FrameSource::Faked:
        break;
    }
    // The design frame is one of logical pixels, like the layouts.
    return window_.ToDevice(frame_);
}

QSize FrameRule::MinimumClient() const { return minimumClient_.expandedTo(window_.MinimumClient()); }

bool FrameRule::NormalState() const { return !window_.Maximised() && !window_.ManagerMaximised(); }

bool FrameRule::Passing(bool reported) const {
    if (telling_ == Telling::PassingSizes)
        return true;
    if (!reported)
        return false;
    // Window managers report sizes late: one the window no longer has is
    // history, and so is any while the program waits for an answer, and one
    // of a replaced request carried out late (the met request follows).
    const QRect actual = window_.ActualGeometry();
    return (Known() && Awaiting()) || actual.size() != window_.Geometry().size() || ReplayedAfterMet(actual);
}

QSize FrameRule::OuterSize() const {
    // Until the window is first shown, the size asked for, within the
    // window's limits: its client area is Qt's, in logical pixels, and the
    // round trip through them can be a pixel off at a scale other than 1.
    if (request_.outer && !window_.HasNative())
        return window_.ToLogical(Wanted(window_.Geometry()).size().grownBy(DeviceFrame()));
    return window_.ToLogical(window_.Geometry().size().grownBy(DeviceFrame()));
}

QPoint FrameRule::OuterCorner() const {
    const QMargins f = DeviceFrame();
    return window_.ToLogical(window_.Geometry().topLeft() - QPoint(f.left(), f.top()));
}

void FrameRule::SetOuterSize(QSize outer) {
    if (SizeIsTheManagers())
        return;
    request_.outer = window_.ToDevice(outer);
    BeginRequest();
    SendRequest();
    MetAlready();
}

// A maximised window's size is the window manager's. While the frame changes
// over, the outer size is the new frame around the old client area, which
// belongs to neither state, and so is the size while a maximise or restore
// goes on (a manager may report the new frame before the new client area,
// docs/window-managers.md): a request made from it would reach the manager
// in the middle of its change and be taken for the size of the restored
// window. The size that follows is looked at again.
bool FrameRule::SizeIsTheManagers() const {
    return telling_ == Telling::FrameChange || phase_ == Phase::Settling || (window_.Visible() && !NormalState());
}

void FrameRule::SetOuterCorner(std::function<QPoint(QSize)> rule) {
    cornerRule_ = std::move(rule);
    deviceCorner_.reset();
    request_.corner = true;
    BeginRequest();
    SendRequest();
    MetAlready();
}

void FrameRule::MetAlready() {
    // A window system asked for the geometry a window has already may say
    // nothing back, and one that carries a request out at once has it before
    // Qt hears of it (docs/window-managers.md). A request left waiting would
    // take every size after it for a passing one, the maximised window's
    // too; so it is seen met now where it is. A report that still comes
    // finds the request met.
    if (!CanSeeMetNow())
        return;
    actual_ = window_.ActualGeometry();
    if (RequestMet())
        Met();
}

bool FrameRule::CanSeeMetNow() const {
    return Known() && Awaiting() && window_.Visible() && window_.Mapped() && NormalState() && phase_ != Phase::Settling;
}

void FrameRule::SetMinimumOuterSize(QSize outer) {
    minimumOuter_ = outer;
    ApplyMinimum();
}

void FrameRule::ApplyMinimum() {
    if (minimumOuter_.isEmpty())
        return;
    // The minimum is the normal window's: a maximised window's frame may
    // lack sides and bottom, and a minimum from it would be wider than the
    // normal size the manager keeps for the restore, which it then refuses.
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
    // manager bend that size to the minimum first, one more change on the
    // screen. So the minimum told stays within that size until the request
    // is met or given up. At a scale factor other than 1, where Qt writes
    // size hints with a step of its own until they are put right, the
    // minimum is told whole: a lowered one can leave the manager's answer a
    // device pixel short (docs/window-managers.md).
    if (request_.forNewFrame && qFuzzyCompare(window_.Factor(), qreal(1)) && window_.Visible() && window_.Mapped())
        return minimumClient_.boundedTo(window_.ActualGeometry().size());
    return minimumClient_;
}

void FrameRule::TellMinimum() const { window_.HintSizes(minimumOuter_.isEmpty() ? QSize() : HintedMinimum()); }

QRect FrameRule::Wanted(QRect client) const {
    const QMargins f = DeviceFrame();
    if (request_.outer) {
        QSize size = request_.outer->shrunkBy(f).expandedTo(MinimumClient());
        if (const auto maximum = window_.MaximumClient())
            size = size.boundedTo(*maximum);
        client.setSize(size);
    }
    if (request_.corner) {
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
    if (!window_.HasNative() || AnswerOfHiddenWindow())
        showing_.restoreTo = client;
    window_.RequestGeometry(client);
    TellMinimum();
    // A window manager may drop a request without a word
    // (docs/window-managers.md): once it has dealt with it, the program
    // goes by where the window on the screen is. Nothing is asked again
    // then (a manager that is still starting drops requests for a while,
    // and the tries are for its answers). Before the map the manager is
    // told nothing more: it maps the window where the program asked last.
    if (window_.HasNative() && window_.Visible() && window_.Mapped() && !window_.OffScreen()) {
        ++exchange_.onTheirWay;
        window_.AfterWindowManager([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired())
                return;
            --exchange_.onTheirWay;
            if (!window_.Visible() || window_.OffScreen())
                return;
            // The answer held back is looked at now that the manager is
            // through with every request.
            if (exchange_.onTheirWay == 0 && exchange_.heldBack) {
                exchange_.heldBack = false;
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
    const Telling before = telling_;
    if (Known() && Awaiting())
        telling_ = Telling::PassingSizes;
    if (askAgain)
        Send(actual_);
    else
        TakeIn(actual_);
    telling_ = before;
    return true;
}

void FrameRule::RequestClient(QRect client) {
    const QMargins f = DeviceFrame();
    request_.outer = client.size().grownBy(f);
    deviceCorner_ = client.topLeft() - QPoint(f.left(), f.top());
    request_.corner = true;
    BeginRequest();
    SendRequest();
}

void FrameRule::BeginRequest() {
    request_.triesLeft = kRequests;
    request_.before = window_.ActualGeometry();
}

bool FrameRule::FromOutside(QRect client) const {
    // A window manager that answers a request otherwise rounds the size by
    // a pixel or two (at a scale factor other than 1), or reports the size
    // or place the window had before it came to the request. A size or a
    // place further from both the one asked for and the one the window had
    // is given from outside: the user's drag of the frame's edge, or a move
    // of the window (a manager maps a window where the program asked). Any
    // size while a maximise or restore goes on is the window manager's (a
    // maximised window's never gets here).
    if (phase_ == Phase::Settling)
        return false;
    const QRect wanted = Wanted(client);
    return (!Near(client.size(), wanted.size()) && !Near(client.size(), request_.before.size())) ||
           (!Near(client.topLeft(), wanted.topLeft()) && !Near(client.topLeft(), request_.before.topLeft()));
}

void FrameRule::SendRequest() {
    const QRect client = Wanted(window_.Geometry());
    // A request that was met is no replaced one: the window standing there
    // still is no request carried out late.
    if (!showing_.last.isNull() && client != showing_.last && !(showing_.met && showing_.last == *showing_.met))
        showing_.replaced.push_back(showing_.last);
    showing_.last = client;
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
    const bool newSize = client.size() != showing_.last.size();
    return std::any_of(showing_.replaced.begin(), showing_.replaced.end(), [&](QRect r) {
        return (client.topLeft() == r.topLeft() && !newSize) ||
               (newSize && (client.size() == r.size() || client.size() == r.size().expandedTo(least)));
    });
}

bool FrameRule::ReplayedAfterMet(QRect client) const {
    return showing_.met && client != *showing_.met && showing_.replaysLeft > 0 && Replayed(client);
}

void FrameRule::Met() {
    showing_.met = actual_;
    Forget();
    window_.Settled();
}

void FrameRule::SettleState() {
    // Maximising and restoring change the client area and the frame one
    // after the other, in either order, as the manager has it
    // (docs/window-managers.md): until the window manager is through, an
    // outer size is one state's frame around the other's client area. The program asks for no size in between; once through,
    // the size is taken in afresh.
    phase_ = Phase::Settling;
    const int change = ++stateChanges_;
    window_.AfterWindowManager([this, alive = std::weak_ptr<bool>(alive_), change] {
        if (alive.expired() || change != stateChanges_)
            return;
        phase_ = Phase::Steady;
        FrameMayHaveChanged();
        window_.Settled();
    });
}

void FrameRule::Forget() {
    request_.outer.reset();
    request_.corner = false;
    if (request_.forNewFrame) {
        request_.forNewFrame = false;
        ApplyMinimum();
    }
}

void FrameRule::Adopt(QMargins frame) {
    // The outer size the program asked for stays; so does its corner. So it
    // does where a window manager that started after the program frames the
    // window first.
    const bool unframed = source_ == FrameSource::None;
    if (!request_.outer && (!Known() || unframed))
        request_.outer = window_.Geometry().size().grownBy(DeviceFrame());
    if (unframed && cornerRule_ && !deviceCorner_)
        request_.corner = true;
    // The window passes through sizes that belong to neither frame while it
    // changes over; FrameChanged tells when it is through.
    const Telling before = telling_;
    telling_ = Telling::PassingSizes;
    frame_ = frame;
    source_ = FrameSource::Reported;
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
        request_.forNewFrame = true;
        BeginRequest();
        SendRequest();
    }
    ApplyMinimum();
    telling_ = Telling::FrameChange;
    window_.FrameChanged();
    telling_ = before;
}

void FrameRule::FrameMayHaveChanged() {
    if (window_.FakesFrame())
        return;
    auto reported = window_.ReportedFrame();
    if (reported && !Plausible(*reported, window_.Geometry().size()))
        reported.reset();
    if (reported && !LetGo(*reported) && (!Known() || *reported != frame_))
        Adopt(*reported);
    else
        TellMinimum();
}

// A window manager that lets go of a hidden window may leave it an empty
// frame; that is no frame the window will be shown with.
bool FrameRule::LetGo(QMargins reported) const { return reported.isNull() && window_.OffScreen(); }

// What a window manager does with a window the program hid is no answer.
bool FrameRule::AnswerOfHiddenWindow() const { return showing_.hiddenByProgram && !window_.Visible(); }

// While the program's request is on its way, the geometry reported is asked
// for as well: a manager that carries out an old request late is then
// answered by the program's next request. Otherwise it is only taken in: a
// request for it could reach the manager after it has moved on (the user's
// drag of the frame, a maximise or restore) and take the window back with
// it. Before the frame is known, a report is the manager's own placement as
// it frames the window, which the request for the frame puts right. Before
// the map the manager maps the window where the program asked last: a
// report then is of a request it has dealt with only in part, and asking
// for it would map the window there (docs/window-managers.md).
bool FrameRule::AskAgainOnAnswer() const {
    return Known() && window_.Mapped() && Awaiting() && phase_ != Phase::Settling && NormalState();
}

void FrameRule::Answered() {
    exchange_.answerQueued = false;
    if (AnswerOfHiddenWindow())
        return;
    FrameMayHaveChanged();
    const bool askAgain = AskAgainOnAnswer();
    // A geometry is not asked for before the manager has come to the
    // program's requests: it may be where the window stood before them, and
    // the manager would carry out the new request and then the old geometry.
    // It is held back and looked at once the manager is through.
    if (askAgain && exchange_.onTheirWay > 0) {
        if (GoBy(false))
            exchange_.heldBack = true;
    } else {
        GoBy(askAgain);
    }
    if (Known() && !Awaiting() && showing_.met && actual_ != *showing_.met) {
        if (ReplayedAfterMet(actual_)) {
            // A replaced request carried out late: the met one again.
            --showing_.replaysLeft;
            RequestClient(*showing_.met);
            return;
        }
        showing_.met.reset(); // moved or sized by the user, through the window manager
    }
    if (!Known() || !Awaiting())
        return;
    // No request goes out while the window is maximised (the manager could take it for the size of the
    // restored window, or restore to it); the one waiting is looked at again
    // with the restored window's size.
    if (!window_.Mapped() || !NormalState())
        return;
    // The window system has answered with the real frame in place: the
    // request is met, or it is sent again while there are tries left.
    if (RequestMet()) {
        Met();
    } else if (showing_.replaysLeft > 0 && Replayed(actual_)) {
        // Not the window manager's answer yet, but a replaced request.
        --showing_.replaysLeft;
        SendRequest();
    } else if (request_.triesLeft == 0 || FromOutside(actual_)) {
        // Out of tries, or the user's drag of the frame's edge or move of
        // the window came before the program took in the answer: the size
        // and place stand.
        Forget();
        window_.Settled();
    } else {
        --request_.triesLeft;
        SendRequest();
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
    if (exchange_.answerQueued)
        return;
    exchange_.answerQueued = true;
    window_.Later([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
            Answered();
    });
}

void FrameRule::ShowWhereItWas() {
    // The geometry the window had, unless the program has moved it since;
    // before the window is mapped, so the window manager sees only it. A
    // manager that let the hidden window go may have put it where its frame
    // stood (docs/window-managers.md); at a scale factor other than 1 a
    // native window made anew has only the logical geometry.
    const bool scaled = !qFuzzyCompare(window_.Factor(), qreal(1));
    if (window_.HasNative() && showing_.restoreTo &&
        (showing_.hiddenByProgram || (scaled && window_.ToLogical(*showing_.restoreTo) == window_.LogicalGeometry()))) {
        window_.PlaceBeforeMap(*showing_.restoreTo);
        // Qt writes its size hints once more as it maps the window; what a
        // window manager rounds to them is asked for again.
        RequestClient(*showing_.restoreTo);
    }
    showing_.restoreTo.reset();
    showing_.hiddenByProgram = false;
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
        showing_.restoreTo.reset();
    } else {
        showing_.restoreTo = window_.Geometry();
        showing_.hiddenByProgram = window_.HasNative();
    }
    showing_.replaced.clear();
    showing_.last = QRect();
    showing_.met.reset();
}

void FrameRule::Shown(bool spontaneous) {
    // A native window that exists now is not mapped yet; one that
    // closing ended is made again right after this.
    if (spontaneous) {
        showing_.restoreTo.reset();
    } else if (window_.HasNative()) {
        // Where the window manager can tell its frame before the window is
        // mapped, the window is mapped with it: at its final geometry.
        if (!Known()) {
            window_.AskFrame();
            FrameMayHaveChanged();
            // Where it cannot (docs/window-managers.md), the frame it drew
            // around another window of the program is the likeliest: the
            // window is placed for that, and appears at its final geometry
            // where it is the same.
            if (source_ == FrameSource::Design) {
                const std::optional<QMargins> others = window_.OthersFrame();
                if (others) {
                    guess_ = *others;
                    source_ = FrameSource::Guessed;
                }
                if (others && *others != window_.ToDevice(frame_) && Awaiting()) {
                    BeginRequest();
                    SendRequest();
                }
            }
        }
        ShowWhereItWas();
    }
    showing_.replaysLeft = kReplays;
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
    if (Known() && Awaiting()) {
        actual_ = window_.ActualGeometry();
        if (actual_ == window_.Geometry() && RequestMet() && window_.Mapped())
            Met();
    }
}
