// The frame Windows draws around a top-level window, as Windows reports it.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

// The margins between the window's client area and the outer edge of the
// frame that can be seen, in device pixels: where a compositor draws the
// frame (the desktop window manager), the bounds it reports; otherwise the
// window rectangle.
// Qt's own frame margins leave the sides and the bottom out, taking them for
// the invisible resize borders that Windows 10 and later add: where the
// frame is drawn without a compositor (older systems, Wine) those borders
// are the frame that can be seen.
//
// Nothing while the window has no native window yet, or is minimised (its
// rectangles are then those of the minimised placeholder).
std::optional<QMargins> WindowsFrame(const QWidget* window);
