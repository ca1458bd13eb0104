// The frame Windows draws around a top-level window, as Windows reports it.
#include "windowsframe.h"

#include <QWidget>

#include <windows.h>

#include <dwmapi.h>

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
