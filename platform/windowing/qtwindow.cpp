// A top-level window as Qt's platform layer has it. Qt's public API speaks in
// logical pixels only, and its setter rounds to them; the device pixels of
// the window system are reached through Qt's platform window and scaling,
// which this file alone uses.
#include "windowing/qtwindow.h"

#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtGui/private/qwindow_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace qtwindow {

namespace {

QPlatformWindow* Platform(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->handle() : nullptr;
}

template <typename T>
T Native(const T& logical, const QWidget* window) {
    return QHighDpi::toNativeWindowGeometry(logical, window->windowHandle());
}

template <typename T>
T FromNative(const T& device, const QWidget* window) {
    return QHighDpi::fromNativeWindowGeometry(device, window->windowHandle());
}

// As it maps a window, Qt writes a size step of one logical pixel in device
// pixels (2 at 1.5 and at 2), from a base size of the window's, and a window
// manager sizes the window to a step: an odd device size would be mapped a
// pixel short and put right after the map. A base size puts the device size
// on a step where one of a few small bases can (at 1.5 either parity; at an
// integral factor only its multiples can be had). The hints the program
// writes after Qt's have no step.
void FitSizeStep(QWidget* window, QSize device) {
    // Qt scales a size as QSize * factor does: each side rounded.
    const qreal factor = Factor(window);
    const int step = std::max(1, qRound(factor));
    const auto base = [&](int target) {
        for (int b = 0; b <= 2 * step; ++b) {
            const int d = qRound(b * factor);
            if (d <= target && (target - d) % step == 0)
                return b;
        }
        return 0;
    };
    window->setBaseSize(base(device.width()), base(device.height()));
}

} // namespace

qreal Factor(const QWidget* window) { return QHighDpiScaling::factor(window->windowHandle()); }

bool Scaled(const QWidget* window) { return !qFuzzyCompare(Factor(window), qreal(1)); }

QSize ToDevice(QSize logical, const QWidget* window) { return Native(logical, window); }
QPoint ToDevice(QPoint logical, const QWidget* window) { return Native(logical, window); }
QMargins ToDevice(QMargins logical, const QWidget* window) { return Native(logical, window); }
QSize ToLogical(QSize device, const QWidget* window) { return FromNative(device, window); }
QPoint ToLogical(QPoint device, const QWidget* window) { return FromNative(device, window); }
QMargins ToLogical(QMargins device, const QWidget* window) { return FromNative(device, window); }
QRect ToLogical(QRect device, const QWidget* window) { return FromNative(device, window); }

bool HasNative(const QWidget* window) { return Platform(window) != nullptr; }

QRect Geometry(const QWidget* window) {
    if (Scaled(window))
        if (const QPlatformWindow* p = Platform(window))
            return p->geometry();
    return Native(window->geometry(), window);
}

void SetGeometry(QWidget* window, QRect device, void (*send)(const QWidget*, QRect)) {
    QPlatformWindow* p = Platform(window);
    if (!p || !Scaled(window)) {
        window->setGeometry(FromNative(device, window));
        return;
    }
    // Until its native window shows, Qt maps a window at the widget's
    // logical geometry (a form places itself in its show event, before
    // that): the widget stands where the request is, within rounding to
    // logical pixels, and the native window exactly there.
    if (!window->isVisible() || !window->windowHandle()->isVisible()) {
        FitSizeStep(window, device.size());
        window->setGeometry(FromNative(device, window));
    }
    if (p->geometry() == device)
        return;
    if (send) {
        p->QPlatformWindow::setGeometry(device);
        send(window, device);
    } else {
        p->setGeometry(device);
    }
}

void AdoptGeometry(QWidget* window, QRect device) {
    QPlatformWindow* p = Platform(window);
    if (!p || !window->isVisible()) {
        SetGeometry(window, device);
        return;
    }
    // What the window system reports, handed to Qt as the platform plugin
    // does with its own reports. Qt tells the widget of a geometry only
    // where it differs from the one Qt heard of last. After a request the
    // window manager dropped without a word (a manager may drop one that
    // changes nothing, and one during a drag of the frame; see
    // docs/window-managers.md) the widget stands where the program asked,
    // while Qt heard last of where the window is: then the widget's own
    // geometry stands for the one heard of, so that the widget is told.
    QWindow* handle = window->windowHandle();
    if (window->geometry() != FromNative(device, window))
        QWindowPrivate::get(handle)->geometry = window->geometry();
    QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(handle, device);
}

std::optional<QMargins> PlatformFrame(const QWidget* window) {
    const QPlatformWindow* p = Platform(window);
    if (!p || p->frameMargins().isNull())
        return std::nullopt;
    return p->frameMargins();
}

bool Exposed(const QWidget* window) { return window->windowHandle() && window->windowHandle()->isExposed(); }

} // namespace qtwindow
