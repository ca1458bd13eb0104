// The frame where the program has no code of its own for the window system:
// what Qt's platform plugin reports.
#include "nativewindow.h"

#include "qtwindow.h"

namespace nativewindow {

std::optional<QMargins> ReportedFrame(const QWidget* window) {
    return qtwindow::PlatformFrame(window);
}

} // namespace nativewindow
