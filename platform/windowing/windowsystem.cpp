// The window system the program starts on: X11 wherever an X display answers.
#include "windowing/windowsystem.h"

#include <QtGlobal>

#include "windowing/native/nativewindow.h"

QByteArray ChooseWindowSystem(const QByteArray& qpaPlatform, const QByteArray& display,
                              const std::function<bool(const QByteArray& display)>& xDisplayAnswers) {
    // Qt too takes an empty QT_QPA_PLATFORM as unset.
    if (!qpaPlatform.isEmpty() || display.isEmpty())
        return QByteArray();
    return xDisplayAnswers(display) ? QByteArrayLiteral("xcb") : QByteArray();
}

void ChooseWindowSystemBeforeStart() {
    const QByteArray platform =
        ChooseWindowSystem(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), [](const QByteArray& display) { return native::System().XDisplayAnswers(display); });
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
