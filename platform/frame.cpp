// The frame margins of a top-level window.
#include "frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

QMargins DesignFrame() { return {4, 23, 4, 4}; }

namespace {

bool FakesFrame() {
    static const bool fakes = QGuiApplication::platformName() == QLatin1String("offscreen");
    return fakes;
}

// The frame the window system reports for the window; none before it is framed.
QMargins ReportedFrame(const QWidget* window) {
    if (FakesFrame() || !window->windowHandle())
        return {};
    return window->windowHandle()->frameMargins();
}

} // namespace

QMargins FrameMarginsOf(const QWidget* window) {
    const QMargins m = ReportedFrame(window);
    return m.isNull() ? DesignFrame() : m;
}

namespace {

// Moves a window once more when the window system has framed it, so that
// its outer corner is where it was asked to be with the real frame.
class CornerKeeper : public QObject {
public:
    CornerKeeper(QWidget* window, QPoint corner) : QObject(window), window_(window), corner_(corner) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ActivationChange:
            if (!ReportedFrame(window_).isNull()) {
                const QMargins m = ReportedFrame(window_);
                const QPoint corner = corner_;
                QWidget* window = window_;
                deleteLater();
                window_->removeEventFilter(this);
                window->setGeometry(
                    QRect(corner + QPoint(m.left(), m.top()), window->size()));
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* window_;
    QPoint corner_;
};

} // namespace

void MoveOuterTopLeft(QWidget* window, int left, int top) {
    for (QObject* child : window->children())
        if (auto* keeper = dynamic_cast<CornerKeeper*>(child)) {
            window->removeEventFilter(keeper);
            keeper->deleteLater();
        }
    const QMargins m = FrameMarginsOf(window);
    window->setGeometry(QRect(QPoint(left + m.left(), top + m.top()), window->size()));
    if (!FakesFrame() && ReportedFrame(window).isNull())
        new CornerKeeper(window, {left, top});
}

QPoint OuterTopLeft(const QWidget* window) {
    const QMargins m = FrameMarginsOf(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}
