// The frame model's window system on Windows, which reports the frame it
// draws itself: where a compositor draws it (the desktop window manager),
// the bounds it reports; otherwise the window rectangle. Qt's own frame
// margins leave the sides and the bottom out, taking them for the invisible
// resize borders that Windows 10 and later add: where the frame is drawn
// without a compositor (older systems, Wine) those borders are the frame
// that can be seen.
#include "nativewindow.h"

#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <dwmapi.h>

#include "qtwindow.h"

namespace nativewindow {

namespace {

bool Windows() {
    static const bool windows = QGuiApplication::platformName() == QLatin1String("windows");
    return windows;
}

// Nothing while the window has no native window yet, or is minimised (its
// rectangles are then those of the minimised placeholder).
std::optional<QMargins> WindowsFrame(const QWidget* window) {
    const auto hwnd = reinterpret_cast<HWND>(window->internalWinId());
    if (!hwnd || !IsWindow(hwnd) || IsIconic(hwnd))
        return std::nullopt;
    RECT client;
    POINT origin{0, 0};
    if (!GetClientRect(hwnd, &client) || !ClientToScreen(hwnd, &origin))
        return std::nullopt;
    RECT outer;
    if (FAILED(DwmGetWindowAttribute(hwnd, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)) ||
        IsRectEmpty(&outer)) {
        if (!GetWindowRect(hwnd, &outer))
            return std::nullopt;
    }
    // The program is aware of each screen's resolution, so Windows reports
    // device pixels, as the frame model keeps them.
    return QMargins(int(origin.x - outer.left), int(origin.y - outer.top),
                    int(outer.right - (origin.x + client.right)), int(outer.bottom - (origin.y + client.bottom)));
}

} // namespace

std::optional<QMargins> ReportedFrame(const QWidget* window) {
    if (Windows())
        return WindowsFrame(window);
    return qtwindow::PlatformFrame(window);
}

} // namespace nativewindow
