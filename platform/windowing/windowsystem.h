// The window system the program starts on: X11 wherever an X display answers.
#pragma once

#include <QByteArray>

#include <functional>

// The program places its windows itself, which X11 allows and Wayland does
// not; on a Wayland session with XWayland it therefore runs through XWayland.
//
// Given the values of QT_QPA_PLATFORM and DISPLAY, returns the platform to
// ask Qt for: "xcb" when QT_QPA_PLATFORM is empty and the X display answers,
// otherwise nothing, which leaves the choice to the user's QT_QPA_PLATFORM or
// to Qt. xDisplayAnswers is asked only when the answer matters.
QByteArray ChooseWindowSystem(const QByteArray& qpaPlatform, const QByteArray& display,
                              const std::function<bool(const QByteArray& display)>& xDisplayAnswers);

// Sets QT_QPA_PLATFORM by ChooseWindowSystem from the environment. Runs
// before the application object exists, since Qt picks its platform then.
void ChooseWindowSystemBeforeStart();
