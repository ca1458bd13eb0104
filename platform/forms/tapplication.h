// The application object: the title from the executable's name, forms, the event loop.
#pragma once

#include <QApplication>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TForm;

// Besides being the QApplication, it derives the application title from the
// running executable's file name, creates the program's forms (the first one
// created is the main form, whose closing ends the program) and destroys them
// with itself.
//
// The program takes no command line: Qt is handed the program name only, so
// that none of its own options (-reverse, -stylesheet, -platform, ...)
// changes the program; Qt's environment variables still work. Before Qt
// starts, the window system is chosen (see windowing/windowsystem.h).
//
// Qt's own texts (context menus, key names) are German like the program's,
// whatever the locale, where Qt's German translations are installed.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // Of the arguments only argv[0] is used.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The title rule: the file name after the last directory separator, cut
    // before its first dot, every character after the first in lower case.
    static QString TitleFromExecutable(const QString& path);

    // The face that draws a font the windows name. The design's faces, "MS
    // Sans Serif" and "System", are bitmap faces of a few fixed sizes where
    // they exist (Windows): Qt matches a bitmap face by its cell height but
    // asks for the character height, so the 11-pixel request of the design
    // gets the 13-pixel set, 16 pixels high, at every scale. A scalable face
    // of the same widths stands in for them, the first installed of
    // "Microsoft Sans Serif" (Windows' own), "Liberation Sans", "Arimo" and
    // "DejaVu Sans"; with none of them installed, and for any other face,
    // the face named.
    static QString FontFace(const QString& named);
    // The same rule, for the faces `installed` says are installed and scalable.
    static QString FontFace(const QString& named, const std::function<bool(const QString&)>& installed);

    // Installs Qt's German texts from qtbase_de.qm in the folder; false, and
    // Qt's texts unchanged, when the file is missing or unreadable.
    bool LoadQtGerman(const QString& folder);

    // Creates a form of class T, stores it in `form` and keeps it until the
    // application ends. The first form created is the main form.
    template <class T>
    void CreateForm(T*& form) {
        form = new T;
        Adopt(form);
    }

    // Shows the main form and handles events until it has been closed.
    int Run();

    // Minimises the whole program to its task-bar entry, and restores it,
    // as the entry does (on Windows through the application window, see
    // windowing/native/nativewindow.h; elsewhere through the main form).
    void Minimize();
    void Restore();

    // The first form created; the focus record holds it for every layer.
    static TForm* MainForm();

private:
    void Adopt(TForm* form);
    // The application window was minimised or came back.
    void WindowStateChanged(Qt::WindowState state);
    // The application window has the activation: it goes on to the form the
    // user had last, or the main form.
    void PassOnActivation();

    // The forms created, owned until the application ends.
    std::vector<std::unique_ptr<TForm>> forms_;
    bool minimised_ = false;
};
