// The window system the program starts on: X11 wherever an X display answers.
#include "windowsystem.h"

#include <QtGlobal>

#ifdef KROK_HAVE_XCB
#include <xcb/xcb.h>
#endif

QByteArray ChooseWindowSystem(const QByteArray& qpaPlatform, const QByteArray& display,
                              const std::function<bool(const QByteArray& display)>& xDisplayAnswers) {
    // Qt too takes an empty QT_QPA_PLATFORM as unset.
    if (!qpaPlatform.isEmpty() || display.isEmpty())
        return QByteArray();
    return xDisplayAnswers(display) ? QByteArrayLiteral("xcb") : QByteArray();
}

bool XDisplayAnswers(const QByteArray& display) {
#ifdef KROK_HAVE_XCB
    if (display.isEmpty())
        return false;
    // A connection in error is a static object that xcb_disconnect leaves alone.
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
#else
    Q_UNUSED(display);
    return false;
#endif
}

void ChooseWindowSystemBeforeStart() {
    const QByteArray platform =
        ChooseWindowSystem(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), &XDisplayAnswers);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}
