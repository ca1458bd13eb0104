// The outer geometry of a top-level window, frame and caption bar included.
#include "windowing/outerframe.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWidget>
#include <QWindow>

#include "windowing/native/nativewindow.h"
#include "windowing/qtwindow.h"

namespace {

// The answer is taken at the first call and kept for the whole run, so that call has to come after
// the application has its platform; an earlier one would fix it at false.
bool FakesFrame() {
    static const bool fakes = QGuiApplication::platformName() == QLatin1String("offscreen");
    return fakes;
}

// The frame the window system reports for a window, in device pixels, when
// it can be one.
std::optional<QMargins> PlausibleReportedFrame(const QWidget* window) {
    auto m = native::System().ReportedFrame(window);
    // The margins are judged against the window's client size in device pixels. An implausible
    // report becomes the same empty result as no report, so callers have one fallback to handle.
    if (m && !Plausible(*m, qtwindow::Geometry(window).size()))
        m.reset();
    return m;
}

} // namespace

// A widget's top-level window, as the frame rules see it.
class OuterFrame::Window : public FrameWindow {
public:
    // This runs while the owner is still being constructed, before its rule_ exists, so it may
    // only store the reference.
    Window(OuterFrame& owner, QWidget* window) : owner_(owner), w_(window) {}

    // The report is passed on unfiltered, unlike PlausibleReportedFrame.
    std::optional<QMargins> ReportedFrame() const override { return native::System().ReportedFrame(w_); }
    QRect Geometry() const override { return qtwindow::Geometry(w_); }
    QRect ActualGeometry() const override { return native::System().ActualGeometry(w_); }
    bool Mapped() const override { return native::System().Mapped(w_); }
    bool OffScreen() const override { return native::System().OffScreen(w_); }
    // Either flag is enough, so a full-screen window counts as maximised here.
    bool Maximised() const override { return w_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen); }
    bool ManagerMaximised() const override { return native::System().ManagerMaximised(w_); }
    bool Minimised() const override { return w_->windowState() & Qt::WindowMinimized; }
    bool Visible() const override { return w_->isVisible(); }
    bool HasNative() const override { return qtwindow::HasNative(w_); }
    // The leading :: picks the free function; without it the method would call itself without end.
    bool FakesFrame() const override { return ::FakesFrame(); }
    bool Unframed() const override { return native::System().Unframed(); }
    void AskFrame() override { native::System().AskFrame(w_); }
    // Gives the first normal frame that another window's rule can name, in order of construction,
    // and skips the owner so that a window never takes its own frame for another's.
    std::optional<QMargins> OthersFrame() const override {
        for (const OuterFrame* other : OuterFrame::All())
            if (other != &owner_)
                if (const auto frame = other->rule_->NormalFrame())
                    return frame;
        return std::nullopt;
    }

    QSize MinimumClient() const override { return qtwindow::ToDevice(w_->minimumSize(), w_); }
    // One limited dimension is enough to report a maximum. With a maximum width of 800 and the
    // height untouched, the result carries QWIDGETSIZE_MAX, converted, as its height; only two
    // untouched dimensions give nullopt.
    std::optional<QSize> MaximumClient() const override {
        if (w_->maximumWidth() < QWIDGETSIZE_MAX || w_->maximumHeight() < QWIDGETSIZE_MAX)
            return qtwindow::ToDevice(w_->maximumSize(), w_);
        return std::nullopt;
    }
    qreal Factor() const override { return qtwindow::Factor(w_); }
    QSize ToDevice(QSize logical) const override { return qtwindow::ToDevice(logical, w_); }
    QPoint ToDevice(QPoint logical) const override { return qtwindow::ToDevice(logical, w_); }
    QMargins ToDevice(QMargins logical) const override { return qtwindow::ToDevice(logical, w_); }
    QSize ToLogical(QSize device) const override { return qtwindow::ToLogical(device, w_); }
    QPoint ToLogical(QPoint device) const override { return qtwindow::ToLogical(device, w_); }
    QMargins ToLogical(QMargins device) const override { return qtwindow::ToLogical(device, w_); }
    QRect LogicalGeometry() const override { return w_->geometry(); }
    QRect ToLogical(QRect device) const override { return qtwindow::ToLogical(device, w_); }

    void RequestGeometry(QRect client) override { native::System().RequestGeometry(w_, client); }
    void AdoptGeometry(QRect client) override { qtwindow::AdoptGeometry(w_, client); }
    void PlaceBeforeMap(QRect client) override { qtwindow::SetGeometry(w_, client); }
    void SetMinimumClient(QSize logical) override { w_->setMinimumSize(logical); }
    void HintSizes(QSize minimumClient) override { native::System().HintSizes(w_, minimumClient); }
    void AfterWindowManager(std::function<void()> done) override {
        native::System().AfterWindowManager(w_, std::move(done));
    }
    // The owner is the context object, so Qt drops the queued call if the owner is destroyed
    // first.
    void Later(std::function<void()> done) override {
        QMetaObject::invokeMethod(&owner_, std::move(done), Qt::QueuedConnection);
    }

    void FrameChanged() override { emit owner_.FrameChanged(); }
    void Settled() override { emit owner_.Settled(); }

private:
    OuterFrame& owner_;
    QWidget* w_;
};

// The window system's reports, each handed to the window's frame rule: a
// frame or hints from a property change once the events at hand are through
// (the property is read then), a geometry at once.
class OuterFrame::NativeReports final : public native::Reports {
public:
    // A window without an OuterFrame is ignored. The lambda holds a bare pointer, but f is also
    // the context object, so the call is discarded if f goes before the queue is reached.
    void FrameMayHaveChanged(QWidget* window) override {
        if (OuterFrame* f = OuterFrame::Find(window))
            QMetaObject::invokeMethod(f, [f] { f->rule_->FrameMayHaveChanged(); }, Qt::QueuedConnection);
    }
    void HintsWritten(QWidget* window) override {
        if (OuterFrame* f = OuterFrame::Find(window))
            QMetaObject::invokeMethod(f, [f] { f->rule_->TellMinimum(); }, Qt::QueuedConnection);
    }
    // Called directly, since the size and position arrive with the report and nothing has to be
    // read later.
    void GeometryReported(QWidget* window, QSize size, std::optional<QPoint> onScreen) override {
        if (OuterFrame* f = OuterFrame::Find(window))
            f->rule_->GeometryReported(size, onScreen);
    }
};

// The window is the QObject parent: it owns this object, and Find looks among its children. The
// header declares port_ before rule_, so the port exists when the rule takes its reference and
// outlives the rule on destruction.
OuterFrame::OuterFrame(QWidget* window)
    : QObject(window), window_(window), port_(std::make_unique<Window>(*this, window)),
      rule_(std::make_unique<FrameRule>(*port_)) {
    setObjectName(QStringLiteral("OuterFrame"));
    // Listed only now that rule_ is set, because OthersFrame dereferences the rule of each entry
    // but its own.
    All().append(this);
    native::System().Watch(Reports());
    window->installEventFilter(this);
}

// The entry goes before the members are destroyed, so OthersFrame never meets a window whose rule
// is gone.
OuterFrame::~OuterFrame() { All().removeOne(this); }

native::Reports& OuterFrame::Reports() {
    static NativeReports reports;
    return reports;
}

QList<OuterFrame*>& OuterFrame::All() {
    static QList<OuterFrame*> all;
    return all;
}

// The search stops at direct children, so the frame of a dialog nested under this window is not
// mistaken for its own.
OuterFrame* OuterFrame::Find(const QWidget* window) {
    return window ? window->findChild<OuterFrame*>(QStringLiteral("OuterFrame"), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// The faked frame is settled before any report is read, so on the offscreen platform a report has
// no say.
QMargins OuterFrame::Of(const QWidget* window) {
    if (const OuterFrame* f = Find(window))
        return f->Frame();
    if (FakesFrame())
        return DesignFrame();
    if (const auto reported = PlausibleReportedFrame(window))
        return qtwindow::ToLogical(*reported, window);
    return DesignFrame();
}

QMargins OuterFrame::Frame() const { return qtwindow::ToLogical(rule_->DeviceFrame(), window_); }

void OuterFrame::SetOuterCorner(QPoint corner) {
    // The rule ignores the size it is given, so the corner stays put when the frame changes: (100,
    // 50) holds for an outer size of 800x600 and of 816x639 alike.
    SetOuterCorner([corner](QSize) { return corner; });
}

// Every path returns false: the filter only observes, and the events go on to their receivers.
bool OuterFrame::eventFilter(QObject* watched, QEvent* event) {
    // The QWindow is filtered only from a Show of the widget on, so this catches a native surface
    // made anew for a QWindow already watched. The same event type also announces a surface's
    // destruction, hence the second check.
    if (watched == window_->windowHandle() && event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
        rule_->NativeMade();
        return false;
    }
    if (watched == window_->windowHandle() && event->type() == QEvent::Expose) {
        rule_->Exposed();
        return false;
    }
    if (watched != window_)
        return false;
    switch (event->type()) {
    case QEvent::Hide:
        rule_->Hidden(event->spontaneous());
        break;
    case QEvent::Show:
        rule_->Shown(event->spontaneous());
        // Every geometry the window system reports is an answer to the
        // program's request, or a change of its own.
        if (QWindow* handle = window_->windowHandle(); handle && handle != watched_) {
            watched_ = handle;
            handle->installEventFilter(this);
            // A diagonal move changes x and y and so calls Reported twice; the rule has to bear
            // repeated calls.
            for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
                connect(handle, changed, this, &OuterFrame::Reported);
        }
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A report that repeats an earlier one changes no QWindow property,
        // but it still moves or sizes the widget.
        if (event->spontaneous())
            rule_->Reported();
        break;
    case QEvent::WindowStateChange: {
        const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        // The widget already has its new state, and only the event keeps the old one. The XOR
        // leaves the flags that differ: normal to maximised gives true, while minimising a
        // maximised window changes only the minimised flag, which the mask removes, and gives
        // false.
        rule_->StateChanged((before ^ window_->windowState()) & (Qt::WindowMaximized | Qt::WindowFullScreen));
        break;
    }
    case QEvent::ActivationChange:
        rule_->ActivationChanged();
        break;
    default:
        break;
    }
    return false;
}

QPoint OuterTopLeft(const QWidget* window) {
    if (const OuterFrame* f = OuterFrame::Find(window))
        return f->OuterCorner();
    // Without an OuterFrame, the corner is worked out from the client area: a client at (100, 100)
    // with margins of 8 left and 31 top gives (92, 69).
    const QMargins m = OuterFrame::Of(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}
