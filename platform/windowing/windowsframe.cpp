// The frame of a top-level window on Windows, from what Windows reports of it.
#include "windowing/windowsframe.h"

std::optional<QMargins> WindowsFrame(const WindowsRects& r) {
    if (r.iconic || r.client.isEmpty())
        return std::nullopt;
    QRect outer;
    if (r.visible && !r.visible->isEmpty())
        outer = *r.visible;
    else if (!r.composited && !r.window.isEmpty())
        outer = r.window;
    else
        return std::nullopt;
    // QRect's right and bottom are the last pixel inside.
    return QMargins(r.client.left() - outer.left(), r.client.top() - outer.top(), outer.right() - r.client.right(),
                    outer.bottom() - r.client.bottom());
}
