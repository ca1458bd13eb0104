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
    // device pixels; the layer measures in logical ones.
    const qreal ratio = window->devicePixelRatioF();
    const auto logical = [ratio](LONG d) { return qRound(qreal(d) / ratio); };
    return QMargins(logical(origin.x - outer.left), logical(origin.y - outer.top),
                    logical(outer.right - (origin.x + client.right)),
                    logical(outer.bottom - (origin.y + client.bottom)));
}
