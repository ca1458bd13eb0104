// The outer geometry of a top-level window, frame and caption bar included.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// The window frame the layouts are designed for: 4 pixels left, right
// and bottom, 23 on top (caption bar included).
QMargins DesignFrame();

// OuterFrame keeps a top-level window at the outer size and corner the
// program asks for, whatever frame the window system draws around it.
//
// Window managers frame a window late, may report margins that cannot be a
// frame for a moment after mapping (negative ones, or wider than the
// window), change the frame later, and may answer or drop a placement made
// right after mapping. So: the design frame stands in until a plausible frame
// is reported; every plausible report is adopted, not just the first; and
// while the program's own request for size and corner has not been seen met
// with the adopted frame, it is sent again whenever the window system reports
// another geometry (a few times at most, so a manager that refuses is not
// fought forever).
//
// On the offscreen platform, which only fakes a frame, the design frame is
// the frame.
class OuterFrame : public QObject {
    Q_OBJECT

public:
    explicit OuterFrame(QWidget* window);

    // The frame of a window: its OuterFrame's, or what its window system
    // plausibly reports, or the design frame.
    static QMargins Of(const QWidget* window);
    static OuterFrame* Find(const QWidget* window);

    // In logical pixels, as far as whole ones can say it.
    QMargins Frame() const;
    // A plausible frame has been reported (or the platform fakes frames).
    bool Known() const { return known_; }

    QSize OuterSize() const;
    QPoint OuterCorner() const;

    // Sizes the client area so that the outer size is `outer`, within the
    // window's minimum and maximum; not while the window is maximised or
    // full-screen, while a maximise or restore goes on, nor while
    // FrameChanged is emitted.
    void SetOuterSize(QSize outer);
    // Places the outer corner; `rule` gives it for an outer size, and is
    // asked again whenever the frame, and with it the outer size, changes.
    void SetOuterCorner(std::function<QPoint(QSize outer)> rule);
    void SetOuterCorner(QPoint corner);
    // Keeps the outer size at least this big; empty for no minimum.
    void SetMinimumOuterSize(QSize outer);

    // Whether a size the window has now is only passing: the frame is being
    // changed over; or the window system reported it (`reported`) while the
    // program's request is on its way, or after the window has moved on
    // (Settled tells when a request is through).
    bool Passing(bool reported) const;
    bool Awaiting() const { return wantedOuter_ || cornerWanted_; }

    // Takes the frame the window system reports now; called on the events
    // that can come with a change of the frame.
    void Check();
    // Tells the window manager the exact minimum and no size steps (X11,
    // at a scale factor other than 1, where Qt writes its size hints in
    // whole logical pixels); called whenever the hints were written.
    void HintSizes() const;
    // The window system reported a geometry; the answer is looked at once
    // the events at hand are through.
    void Reported();
    // The window system reported a client geometry in device pixels, which
    // Qt may not tell from the one before (at a scale factor other than 1):
    // the size, and the place on the screen when it says it.
    void GeometryReported(QSize size, std::optional<QPoint> onScreen);

signals:
    // The adopted frame changed; the outer size changed with it.
    void FrameChanged();
    // The program's request is met, or the window system would not meet it.
    void Settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame in device pixels: the reported one, or the design frame scaled.
    QMargins DeviceFrame() const;
    // The least client size, in device pixels.
    QSize MinimumClient() const;
    // Neither maximised nor full-screen: its frame is the normal one.
    bool NormalState() const;
    void Adopt(QMargins frame);
    void ApplyMinimum();

    // Where the client area goes for the program's request, from `client`.
    QRect Wanted(QRect client) const;
    // A window shown again, natively made anew, stands where it was.
    void ShowWhereItWas();
    // Takes in where the window system has put the client area (device
    // pixels), asking for nothing.
    void Follow(QRect client);
    // Puts the client area there (device pixels), with the size hints.
    void Place(QRect client);
    void Request();
    // Asks for the client area where it was (device pixels).
    void RequestClient(QRect client);
    bool RequestMet() const;
    // Whether the window stands where one of the program's requests that a
    // later one replaced would have put it.
    bool Replayed(QRect client) const;
    // Whether the window, its request met, has been moved off it by a
    // replaced request (while replays are left to undo it).
    bool ReplayedAfterMet(QRect client) const;
    // The request is met where the window system has the window now.
    void Met();
    // Waits for the window manager to finish a maximise or restore.
    void SettleState();
    // The request is done with: met, refused, or overtaken.
    void Forget();
    void Answered();

    // The frame, sizes and places below are in device pixels, the window
    // system's, except the design frame and the minimum outer size.
    QWidget* window_;
    QMargins frame_;
    bool known_ = false;
    // The frame of the window in its normal state, once reported.
    std::optional<QMargins> normalFrame_;
    QSize minimumOuter_;
    QSize minimumClient_;
    // What the program asked for and has not seen met with the frame yet.
    std::optional<QSize> wantedOuter_;
    std::function<QPoint(QSize)> cornerRule_;
    // A corner the window had, in device pixels, asked for instead of the rule's.
    std::optional<QPoint> deviceCorner_;
    bool cornerWanted_ = false;
    int requestsLeft_ = 0;
    // The requests of this showing that a later one replaced, the last
    // request, and where it stood once met. A window manager that is still
    // starting may carry out a replaced request after the last one was met;
    // that is undone, at most kReplays times a showing.
    std::vector<QRect> replaced_;
    QRect lastRequest_;
    std::optional<QRect> met_;
    int replaysLeft_ = 0;
    // Where the window system had the client area when it answered last.
    QRect actual_;
    // Where a hidden window's client area goes when it is shown again.
    std::optional<QRect> shown_;
    // The native window watched (closing a window may end it, showing it
    // again makes a new one).
    QPointer<QWindow> watched_;
    bool answerQueued_ = false;
    // FrameChanged is being emitted.
    bool changingFrame_ = false;
    // A maximise or restore is on its way, the stateChanges_-th.
    bool settlingState_ = false;
    int stateChanges_ = 0;
    bool passing_ = false;
};

// The frame of a top-level window (see OuterFrame::Of).
QMargins FrameMarginsOf(const QWidget* window);

// The outer top-left corner of a top-level window.
QPoint OuterTopLeft(const QWidget* window);

// Whether a shown top-level window is off the screen by the window system's
// doing (minimised). On X11 the X server is asked: a window manager may hand
// the focus on before the program has heard that the window went.
bool OffScreen(const QWidget* window);

// Calls `done` (from the event loop) once the window manager has dealt with
// everything the program and the window system told it before this call:
// on X11 the manager's answer to a request about the shown window that
// changes nothing shows that; elsewhere nothing can, and `done` comes once
// the events at hand are through.
void AfterWindowManager(const QWidget* window, std::function<void()> done);
