// The frame model's window system on Windows, which reports the frame it
// draws itself: the bounds of the frame that can be seen, as the desktop
// window manager gives them (windowsframe.h says what counts). Qt's own
// frame margins leave the sides and the bottom out, taking them for the
// invisible resize borders that Windows 10 and later add: where the frame is
// drawn without a compositor (older systems, Wine) those borders are the
// frame that can be seen.
#include "nativewindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <dwmapi.h>

#include "qtwindow.h"
#include "windowsframe.h"

namespace nativewindow {

namespace {

bool Windows() {
    static const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    return windows;
}

QRect Rect(const RECT& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// Nothing while the window has no native window yet.
std::optional<QMargins> FrameOf(const QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    if (!hwnd || !IsWindow(hwnd))
        return std::nullopt;
    WindowsRects r;
    r.iconic = IsIconic(hwnd);
    RECT client;
    POINT origin{0, 0};
    RECT outer;
    if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin) || !GetWindowRect(hwnd, &outer))
        return std::nullopt;
    r.client = Rect(client).translated(origin.x, origin.y);
    r.window = Rect(outer);
    RECT visible;
    if (SUCCEEDED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &visible, sizeof visible)))
        r.visible = Rect(visible);
    BOOL composited = FALSE;
    r.composited = SUCCEEDED(DwmIsCompositionEnabled(&composited)) && composited;
    // The program is aware of each screen's resolution, so Windows reports
    // device pixels, as the frame model keeps them.
    return WindowsFrame(r);
}

} // namespace

std::optional<QMargins> ReportedFrame(const QWidget* window) {
    if (Windows())
        return FrameOf(window);
    return qtwindow::PlatformFrame(window);
}

} // namespace nativewindow
