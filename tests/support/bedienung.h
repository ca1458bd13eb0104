// How a test works the program's windows, each tier by its own means, and how the offscreen tier activates a window.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

// How a test works the program's windows: the window tests by Qt's test
// events on the offscreen platform, the real-desktop tests from outside, as
// a person does.
class TBedienung {
public:
    virtual ~TBedienung() = default;
    // A left click at the centre of the widget.
    virtual void Klicke(QWidget* widget) = 0;
    // Replaces the text of the focused field by `text`, typed.
    virtual void Tippe(const QString& text) = 0;
    // Waits until `bedingung` holds, at most as long as the window system
    // may take; says whether it holds.
    virtual bool Warte(const std::function<bool()>& bedingung) = 0;
    // Makes the window the active one, as the user does by its caption or
    // the task bar, and returns once it is (or fails the test).
    virtual void Aktiviere(QWidget* fenster) = 0;
};

// Makes the window the active one on the offscreen platform (and under
// Wine's virtual desktop) and returns once the program has heard so, or
// fails the test. The platform activates a window later than the program
// asks for it: what was asked for before arrives first.
inline void Aktiviere(QWidget* fenster) {
    QCoreApplication::processEvents();
    fenster->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenster));
}
