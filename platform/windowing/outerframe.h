// The outer geometry of a top-level window, frame and caption bar included.
#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

#include "windowing/rules/framerule.h"

class QWidget;
namespace native {
class Reports;
}

// OuterFrame keeps a top-level window at the outer size and corner the
// program asks for, whatever frame the window system draws around it, by
// the rules of FrameRule; it hands them what Qt and the window system report
// of the window, and carries out what they ask.
//
// On the offscreen platform, which only fakes a frame, the design frame is
// the frame.
class OuterFrame : public QObject {
    Q_OBJECT

public:
    explicit OuterFrame(QWidget* window);
    ~OuterFrame() override;

    // The frame of a window: its OuterFrame's, or what its window system
    // plausibly reports, or the design frame.
    static QMargins Of(const QWidget* window);
    static OuterFrame* Find(const QWidget* window);

    // In logical pixels, as far as whole ones can say it.
    QMargins Frame() const;
    // A plausible frame has been reported (or the platform fakes frames).
    bool Known() const { return rule_->Known(); }

    QSize OuterSize() const { return rule_->OuterSize(); }
    QPoint OuterCorner() const { return rule_->OuterCorner(); }

    // Sizes the client area so that the outer size is `outer`, within the
    // window's minimum and maximum; not while the window is maximised or
    // full-screen, while a maximise or restore goes on, nor while
    // FrameChanged is emitted.
    void SetOuterSize(QSize outer) { rule_->SetOuterSize(outer); }
    // Places the outer corner; `rule` gives it for an outer size, and is
    // asked again whenever the frame, and with it the outer size, changes.
    void SetOuterCorner(std::function<QPoint(QSize outer)> rule) { rule_->SetOuterCorner(std::move(rule)); }
    void SetOuterCorner(QPoint corner);
    // Keeps the outer size at least this big; empty for no minimum.
    void SetMinimumOuterSize(QSize outer) { rule_->SetMinimumOuterSize(outer); }

    // Whether a size the window has now is only passing: the frame is being
    // changed over; or the window system reported it (`reported`) while the
    // program's request is on its way, or after the window has moved on
    // (Settled tells when a request is through).
    bool Passing(bool reported) const { return rule_->Passing(reported); }
    bool Awaiting() const { return rule_->Awaiting(); }

    // The window system's own reports of every window (windowing/native),
    // handed to the window's frame rule.
    static native::Reports& Reports();

signals:
    // The adopted frame changed; the outer size changed with it.
    void FrameChanged();
    // The program's request is met, or the window system would not meet it.
    void Settled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;
    class NativeReports;
    // The window system reported a geometry; the answer is looked at once
    // the events at hand are through.
    void Reported() { rule_->Reported(); }
    // Every window's, for a frame to go by before a window's own is known.
    static QList<OuterFrame*>& All();

    QWidget* window_;
    std::unique_ptr<Window> port_;
    std::unique_ptr<FrameRule> rule_;
    // The native window watched (closing a window may end it, showing it
    // again makes a new one).
    QPointer<QWindow> watched_;
};

// The outer top-left corner of a top-level window.
QPoint OuterTopLeft(const QWidget* window);
