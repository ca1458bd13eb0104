// The rules that keep a top-level window at the outer size and corner the
// program asks for, whatever frame the window system draws around it. No
// window is behind them: what they see of one, and what they ask of it, goes
// through FrameWindow, so they can be run against a scripted window manager.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The window frame the layouts are designed for: 4 pixels left, right
// and bottom, 23 on top (caption bar included).
QMargins DesignFrame();

// A frame is no wider and no taller than the window it surrounds, and has
// no negative side.
bool Plausible(QMargins frame, QSize window);

// A top-level window as the frame rules see it. Frames, sizes and places are
// in device pixels, the window system's own, unless said otherwise.
class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    // What the window system reports.
    // The frame it reports now, if any; it may be no frame yet (negative, or
    // wider than the window).
    virtual std::optional<QMargins> ReportedFrame() const = 0;
    // Where the program has the client area: where it asked for it last, or
    // where the window system told it last.
    virtual QRect Geometry() const = 0;
    // Where the window system has the client area now.
    virtual QRect ActualGeometry() const = 0;
    // A request can be met (the window is mapped where that matters).
    virtual bool Mapped() const = 0;
    virtual bool OffScreen() const = 0;
    // Maximised or full-screen, as the program has heard, and as the window
    // manager says already.
    virtual bool Maximised() const = 0;
    virtual bool ManagerMaximised() const = 0;
    virtual bool Minimised() const = 0;
    virtual bool Visible() const = 0;
    // The window has a native window (made at the first showing, and again
    // after closing ended it).
    virtual bool HasNative() const = 0;
    // The platform only fakes a frame (offscreen): the design frame is the frame.
    virtual bool FakesFrame() const = 0;
    // The window system draws no frame at all.
    virtual bool Unframed() const = 0;
    // Asks the window system for the frame it will draw, before the window is mapped.
    virtual void AskFrame() = 0;
    // The frame the window system drew around another of the program's
    // windows in its normal state, if any: a better stand-in than the design
    // frame where the window manager cannot tell this one's before the map.
    virtual std::optional<QMargins> OthersFrame() const = 0;

    // The program's own limits of the client area, and its pixels.
    virtual QSize MinimumClient() const = 0;
    virtual std::optional<QSize> MaximumClient() const = 0;
    virtual qreal Factor() const = 0;
    virtual QSize ToDevice(QSize logical) const = 0;
    virtual QPoint ToDevice(QPoint logical) const = 0;
    virtual QMargins ToDevice(QMargins logical) const = 0;
    virtual QSize ToLogical(QSize device) const = 0;
    virtual QPoint ToLogical(QPoint device) const = 0;
    virtual QMargins ToLogical(QMargins device) const = 0;
    // Where the program has the client area, in its logical pixels.
    virtual QRect LogicalGeometry() const = 0;
    virtual QRect ToLogical(QRect device) const = 0;

    // What the rules ask for.
    // Asks the window system for the client area there.
    virtual void RequestGeometry(QRect client) = 0;
    // Takes in where the window system has put the client area, asking for nothing.
    virtual void AdoptGeometry(QRect client) = 0;
    // Gives a native window that is not mapped yet the client area it had.
    virtual void PlaceBeforeMap(QRect client) = 0;
    // The least client size in logical pixels, and the exact one the window
    // manager is told (none when empty).
    virtual void SetMinimumClient(QSize logical) = 0;
    virtual void HintSizes(QSize minimumClient) = 0;
    // Calls `done` once the window manager has dealt with everything told it before.
    virtual void AfterWindowManager(std::function<void()> done) = 0;
    // Calls `done` once the events at hand are through.
    virtual void Later(std::function<void()> done) = 0;

    // What the rules tell the program.
    // The adopted frame changed; the outer size changed with it.
    virtual void FrameChanged() = 0;
    // The program's request is met, or the window system would not meet it.
    virtual void Settled() = 0;
};

// Window managers frame a window late, may report margins that cannot be a
// frame for a moment after mapping (negative ones, or wider than the
// window), change the frame later, and may answer or drop a placement made
// right after mapping. So: the design frame stands in until a plausible frame
// is reported (none where no window manager runs); every plausible report is
// adopted, not just the first; and while the program's own request for size
// and corner has not been seen met with the adopted frame, it is sent again
// whenever the window system reports another geometry (a few times at most,
// so a manager that refuses is not fought forever).
//
// A size or place given from outside is never undone; only the program's own
// requests that a later one replaced are, when a manager that is still
// starting carries them out late. Maximising and restoring are the window
// manager's: no size is asked for while they go on, and the minimum stays
// the normal window's.
class FrameRule {
public:
    // Which frame the rule goes by: the design frame until the window
    // system reports one, another of the program's windows' frame where it
    // can say none before the map, the frame reported, the design frame on a
    // platform that only fakes frames, or none where no window manager runs.
    enum class FrameSource { Design, Guessed, Reported, Faked, None };
    // Steady, or a maximise or restore under way: the window manager changes
    // the client area and the frame one after the other, and no size is
    // asked for until it is through.
    enum class Phase { Steady, Settling };

    explicit FrameRule(FrameWindow& window);

    // In device pixels.
    QMargins DeviceFrame() const;
    // The frame the rule goes by is the window's own (or the platform's,
    // where there is none to report).
    bool Known() const;
    // The frame of the window in its normal state, once reported.
    std::optional<QMargins> NormalFrame() const { return normalFrame_; }
    QSize OuterSize() const;    // logical pixels
    QPoint OuterCorner() const; // logical pixels

    // What the program asks for, in logical pixels (see OuterFrame).
    void SetOuterSize(QSize outer);
    void SetOuterCorner(std::function<QPoint(QSize outer)> rule);
    void SetMinimumOuterSize(QSize outer);
    // Whether a size the window has now is only passing: the frame is being
    // changed over; or the window system reported it (`reported`) while the
    // program's request is on its way, or after the window has moved on.
    bool Passing(bool reported) const;
    // The program's request for size or corner is not seen met yet.
    bool Awaiting() const { return request_.outer || request_.corner; }

    // What the window system reports.
    // The events that can come with a change of the frame.
    void FrameMayHaveChanged();
    // Tells the window manager the exact minimum; called whenever the size
    // hints were written, since Qt writes them in whole logical pixels.
    void TellMinimum() const;
    // The minimum client size the window system is told.
    QSize HintedMinimum() const;
    // A geometry was reported; the answer is looked at once the events at hand are through.
    void Reported();
    // A client geometry in device pixels, and the place on the screen when the report says it.
    void GeometryReported(QSize size, std::optional<QPoint> onScreen);
    // The window was shown or hidden; `spontaneous` when the window system did it.
    void Shown(bool spontaneous);
    void Hidden(bool spontaneous);
    // A native window was made for the window.
    void NativeMade();
    // The window was mapped (exposed).
    void Exposed();
    // Maximised, full-screen, minimised or back; `maximising` when maximised
    // or full-screen changed.
    void StateChanged(bool maximising);
    // The window became active or inactive.
    void ActivationChanged();

private:
    // The program's request under way, from SetOuterSize, SetOuterCorner or
    // the rule's own, until it is seen met or given up.
    struct Request {
        // The outer size asked for, in device pixels.
        std::optional<QSize> outer;
        // The corner is asked for too: the corner rule's, or `fixedCorner`.
        bool corner = false;
        // How often it is still sent again when answered otherwise.
        int triesLeft = 0;
        // The client area the window had when the request began.
        QRect before;
        // It is for a new frame's geometry: the minimum told stays within
        // the size the window still has (see HintedMinimum).
        bool forNewFrame = false;
    };
    // One showing of the window, from Shown to Hidden.
    struct Showing {
        // The requests of this showing that a later one replaced, the last
        // request, and where it stood once met. A window manager that is
        // still starting may carry out a replaced request after the last one
        // was met; that is undone, at most kReplays times a showing.
        std::vector<QRect> replaced;
        QRect last;
        std::optional<QRect> met;
        int replaysLeft = 0;
        // Where a hidden window's client area goes when it is shown again.
        std::optional<QRect> restoreTo;
        // The program hid the window and its native window stays for the next showing.
        bool hiddenByProgram = false;
    };
    // What is on its way between the rule and the window manager.
    struct Exchange {
        // The program's requests the manager has not dealt with yet, and
        // whether an answer came in meanwhile that is looked at again once
        // it has.
        int onTheirWay = 0;
        bool heldBack = false;
        // An answer is to be looked at once the events at hand are through.
        bool answerQueued = false;
    };
    // What the rule is telling the program just now, during which the
    // program's own requests wait: sizes that pass while the frame or the
    // place changes over, or the new frame itself.
    enum class Telling { Nothing, PassingSizes, FrameChange };

    QSize MinimumClient() const;
    bool NormalState() const;
    void Adopt(QMargins frame);
    void ApplyMinimum();
    QRect Wanted(QRect client) const;
    void ShowWhereItWas();
    void TakeIn(QRect client);
    void Send(QRect client);
    void BeginRequest();
    void SendRequest();
    void RequestClient(QRect client);
    void Met();
    void MetAlready();
    void SettleState();
    void Forget();
    void Answered();
    // Takes in where the window system has the client area, asking for it
    // again where `askAgain`; whether the window stood elsewhere than the
    // program had it.
    bool GoBy(bool askAgain);

    // The decisions, each named for what it tells.
    // A size asked for now would reach the window manager in the middle of
    // a change of its own.
    bool SizeIsTheManagers() const;
    // The window stands as the program asked, with the frame in place.
    bool RequestMet() const;
    // A size, or a place, further from both the one asked for and the one
    // the window had is given from outside.
    bool FromOutside(QRect client) const;
    // A replaced request of this showing, carried out late.
    bool Replayed(QRect client) const;
    bool ReplayedAfterMet(QRect client) const;
    // An answer is asked for again (not only taken in).
    bool AskAgainOnAnswer() const;
    // What a window manager does with a window the program hid is no answer.
    bool AnswerOfHiddenWindow() const;
    // A reported frame that is none the window will be shown with.
    bool LetGo(QMargins reported) const;
    // A request met can be seen met now, without a report.
    bool CanSeeMetNow() const;

    FrameWindow& window_;
    FrameSource source_ = FrameSource::Design;
    Phase phase_ = Phase::Steady;
    Telling telling_ = Telling::Nothing;
    QMargins frame_;
    // The frame of the window in its normal state, once reported.
    std::optional<QMargins> normalFrame_;
    // Another window's frame, while the source is Guessed.
    QMargins guess_;
    QSize minimumOuter_;
    QSize minimumClient_;
    Request request_;
    std::function<QPoint(QSize)> cornerRule_;
    // A corner the window had, asked for instead of the rule's.
    std::optional<QPoint> deviceCorner_;
    Showing showing_;
    Exchange exchange_;
    // Where the window system had the client area when it answered last.
    QRect actual_;
    // The maximises and restores so far; the last one's end is waited for.
    int stateChanges_ = 0;
    // Outlives nothing it is handed to: the window's calls back check it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
