// The frame margins of a top-level window.
#include "frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

QMargins DesignFrame() { return {4, 23, 4, 4}; }

QMargins FrameMarginsOf(const QWidget* window) {
    static const bool fakesFrame = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (!fakesFrame && window->windowHandle()) {
        const QMargins m = window->windowHandle()->frameMargins();
        if (!m.isNull())
            return m;
    }
    return DesignFrame();
}

void MoveOuterTopLeft(QWidget* window, int left, int top) {
    // Placing the client area keeps the outer corner exact with either frame.
    const QMargins m = FrameMarginsOf(window);
    window->setGeometry(QRect(QPoint(left + m.left(), top + m.top()), window->size()));
}

QPoint OuterTopLeft(const QWidget* window) {
    const QMargins m = FrameMarginsOf(window);
    return window->geometry().topLeft() - QPoint(m.left(), m.top());
}
