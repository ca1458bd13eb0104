// A top-level window as Qt's platform layer has it: its native geometry in
// the window system's own pixels, and the scale between those and Qt's.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <qglobal.h>

class QWidget;

namespace qtwindow {

// The window system's pixels per logical pixel; 1 where Qt does not scale.
qreal Factor(const QWidget* window);
bool Scaled(const QWidget* window);

// Qt's pixels and the window system's. At a scale factor other than 1 a
// logical pixel covers a fraction of device pixels, so the frame model keeps
// frames, sizes and corners in device pixels and converts the program's
// logical figures once.
QSize ToDevice(QSize logical, const QWidget* window);
QPoint ToDevice(QPoint logical, const QWidget* window);
QMargins ToDevice(QMargins logical, const QWidget* window);
QSize ToLogical(QSize device, const QWidget* window);
QPoint ToLogical(QPoint device, const QWidget* window);
QMargins ToLogical(QMargins device, const QWidget* window);
QRect ToLogical(QRect device, const QWidget* window);

// The window has a native window.
bool HasNative(const QWidget* window);
// Where the program has the window's client area, in device pixels: where it
// asked for it last, or where the window system told it last.
QRect Geometry(const QWidget* window);
// Asks the window system for the client area at `device`. At a scale factor
// other than 1 the request goes out as it is (Qt would round it to logical
// pixels), through `send` where given; a hidden window keeps it for its
// showing.
void SetGeometry(QWidget* window, QRect device, void (*send)(const QWidget* window, QRect device) = nullptr);
// Takes in a geometry the window system has given the client area, as Qt
// does with its own reports: no request goes out.
void AdoptGeometry(QWidget* window, QRect device);
// The frame margins Qt's platform plugin reports, if any.
std::optional<QMargins> PlatformFrame(const QWidget* window);
// Whether the window shows on the screen as far as Qt knows (exposed).
bool Exposed(const QWidget* window);

} // namespace qtwindow
