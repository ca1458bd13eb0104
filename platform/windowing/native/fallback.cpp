// The window system where the program has no code of its own for it: what
// Qt's platform plugin does and reports.
#include "windowing/native/nativewindow.h"

namespace native {

WindowSystem& System() {
    static WindowSystem qt;
    return qt;
}

} // namespace native
