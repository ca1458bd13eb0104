// The frame of a top-level window on Windows, from what Windows reports of it.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

// What Windows reports of a window, in device pixels on the screen.
struct WindowsRects {
    // The window rectangle (GetWindowRect). On Windows 10 and 11 it holds
    // invisible resize borders at the sides and the bottom: 8, 31, 8, 8
    // around the client area of a normal window at 100 %.
    QRect window;
    // The client area.
    QRect client;
    // The bounds of the frame that can be seen, where the desktop window
    // manager gave them (DWMWA_EXTENDED_FRAME_BOUNDS): 1, 31, 1, 1 at 100 %.
    std::optional<QRect> visible;
    // The desktop window manager draws the frames (always since Windows 8;
    // where it does not, as on older systems, the window rectangle is the
    // frame that can be seen).
    bool composited = true;
    // Minimised: the rectangles are those of the minimised placeholder.
    bool iconic = false;
};

// The margins between the client area and the outer edge of the frame that
// can be seen: the "outer size" of a window on Windows is its visible
// bounds. Nothing where that cannot be told (minimised, no client area, or
// the compositor's bounds missing on a composited desktop, where the window
// rectangle would add the invisible borders): the program then keeps the
// frame it has until the real one is reported.
std::optional<QMargins> WindowsFrame(const WindowsRects& r);
