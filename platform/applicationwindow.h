// The application object's own window, where the window system gives a program's task-bar entry to a window of its own.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class QWindow;

// On Windows the program has one entry in the task bar, captioned with the
// application title: the application object makes a window of its own, of
// zero size and never seen, which carries the title and the program icon,
// owns that entry and owns the forms (an owned window has no entry of its
// own, and is hidden and shown again with its owner). Minimising the main
// form minimises that window, and so the whole program, to its entry.
// Elsewhere there is no such window (X11 keeps the other forms out of the
// task bar instead) and these do nothing.
namespace applicationwindow {

// Makes the window and shows it, where the window system has the notion;
// otherwise none.
QWindow* Make(const QString& title);
// The window made, or none.
QWindow* Window();
// Ends it, after the forms it owns.
void Destroy();

// Whether the window system has the form owned by the application window.
bool Owns(const QWidget* form);

// How whoever started the program asked for it to be shown (Windows: the
// starting program's STARTUPINFO), which Windows would hand to the first
// window shown, the application window: it goes to the main form instead.
enum class StartState { Normal, Minimised, Maximised };
StartState StartRequest();

// Minimises and restores the program through the application window, as
// its task-bar entry does.
void Minimise();
void Restore();

// A message of the window system to a form. A form about to be shown is
// made a window owned by the application window (natively: Qt would also
// count every owned form active while another one is). The main form's
// minimise command (the caption's box, the system menu) minimises the
// program instead. True where the message is taken.
bool FormMessage(bool main, const QByteArray& type, void* message);

} // namespace applicationwindow
