// The application object: the title from the executable's name, forms, the event loop.
#include "forms/tapplication.h"

#include <algorithm>
#include <iterator>

#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <QWindow>

#include "windowing/native/nativewindow.h"
#include "windowing/tfocusrecord.h"
#include "forms/tform.h"
#include "windowing/windowsystem.h"

namespace {

// The bitmap faces the windows name, and the scalable faces of the same
// widths that stand in for them, Windows' own first.
constexpr const char* kDesignFaces[] = {"MS Sans Serif", "System"};
constexpr const char* kStandIns[] = {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"};

// What Qt is handed as its command line: the program name alone. Qt keeps
// referring to both for the application's lifetime, so they live here.
int qtArgc = 0;
char* qtArgv[] = {nullptr, nullptr};

// Runs before the QApplication is constructed.
int& BeforeQtStarts(int argc, char** argv) {
    ChooseWindowSystemBeforeStart();
    qtArgc = argc > 0 ? 1 : 0;
    qtArgv[0] = argc > 0 ? argv[0] : nullptr;
    return qtArgc;
}

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(BeforeQtStarts(argc, argv), qtArgv) {
    // The title is the application name, and with no display name of its own
    // the display name too; window captions stay as the windows set them.
    setApplicationName(TitleFromExecutable(applicationFilePath()));
    // The main form's closing ends the program, also while others are shown.
    setQuitOnLastWindowClosed(false);
    // The record of the form the user had last belongs to the application.
    new TFocusRecord(this);
    // The windows are laid out for raised buttons, sunken fields and fonts
    // of fixed pixel sizes, which Qt's Windows style draws on every platform.
    // The windows take their faces from FontFace; where none of its faces is
    // installed, a sans-serif of the same pixel size stands in for the faces
    // the windows name ("MS Sans Serif", "System").
    if (QStyle* raised = QStyleFactory::create(QStringLiteral("Windows")))
        setStyle(raised);
    for (const char* face : kDesignFaces)
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Sans Serif"));
    LoadQtGerman(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Where the window system gives the program's task-bar entry to a
    // window of the program's own (Windows), that window is made now, with
    // the title; the forms it owns are its to hide and show again.
    if (QWindow* window = native::System().MakeApplicationWindow(applicationName())) {
        connect(window, &QWindow::windowStateChanged, this, &TApplication::WindowStateChanged);
        // It stands for the program: the activation it gets (from the task
        // bar, Alt+Tab) goes on to the form the user had last.
        connect(this, &QGuiApplication::focusWindowChanged, this, [this, window](QWindow* focus) {
            if (focus == window)
                QMetaObject::invokeMethod(this, &TApplication::PassOnActivation, Qt::QueuedConnection);
        });
    }
}

void TApplication::PassOnActivation() {
    // Unless a form has it by now.
    if (QGuiApplication::focusWindow() != native::System().ApplicationWindow())
        return;
    QWidget* to = TFocusRecord::Of().Recorded();
    if (!to || !to->isVisible() || to->isMinimized())
        to = MainForm();
    if (to && to->isVisible())
        to->activateWindow();
}

void TApplication::WindowStateChanged(Qt::WindowState state) {
    TFocusRecord& record = TFocusRecord::Of();
    if (state & Qt::WindowMinimized) {
        minimised_ = true;
        record.ProgramMinimised();
        return;
    }
    if (!minimised_)
        return;
    minimised_ = false;
    // The window system shows the owned forms again with their owner; a
    // form minimised on its own comes back minimised (docs/window-managers.md).
    QList<QWidget*> shownAgain;
    for (QWidget* f : record.Forms())
        if (f->isVisible() && !f->isMinimized())
            shownAgain.append(f);
    record.ProgramRestored(shownAgain);
}

void TApplication::Minimize() {
    if (native::System().ApplicationWindow())
        native::System().MinimiseProgram();
    else if (TForm* main = MainForm())
        main->showMinimized();
}

void TApplication::Restore() {
    if (native::System().ApplicationWindow())
        native::System().RestoreProgram();
    else if (TForm* main = MainForm())
        main->showNormal();
}

TApplication::~TApplication() {
    forms_.clear();
    native::System().DestroyApplicationWindow();
}

QString TApplication::TitleFromExecutable(const QString& path) {
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (const qsizetype dot = name.indexOf(QLatin1Char('.')); dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::FontFace(const QString& named, const std::function<bool(const QString&)>& installed) {
    if (std::none_of(std::begin(kDesignFaces), std::end(kDesignFaces),
                     [&](const char* face) { return named == QLatin1String(face); }))
        return named;
    for (const char* face : kStandIns)
        if (QString f = QString::fromLatin1(face); installed(f))
            return f;
    return named;
}

QString TApplication::FontFace(const QString& named) {
    return FontFace(named, [](const QString& face) {
        return QFontDatabase::hasFamily(face) && QFontDatabase::isSmoothlyScalable(face);
    });
}

bool TApplication::LoadQtGerman(const QString& folder) {
    auto* translator = new QTranslator(this);
    if (!translator->load(QStringLiteral("qtbase_de"), folder)) {
        delete translator;
        return false;
    }
    installTranslator(translator);
    return true;
}

void TApplication::Adopt(TForm* form) {
    forms_.emplace_back(form);
    if (!MainForm()) {
        TFocusRecord::Of().SetMainForm(form);
        // The program icon is the main form's.
        if (QWindow* window = native::System().ApplicationWindow())
            window->setIcon(form->windowIcon());
    }
}

TForm* TApplication::MainForm() { return qobject_cast<TForm*>(TFocusRecord::Of().MainForm()); }

int TApplication::Run() {
    TForm* const mainForm = MainForm();
    if (!mainForm)
        return 0;
    // The main form's icon is the program's icon.
    setWindowIcon(mainForm->windowIcon());
    // Where the start request went to the application window (Windows), the
    // main form takes it up: maximised, or the program minimised to its entry.
    // (Shown first as it is: a restore brings it back to its first size and place.)
    const native::StartState start = native::System().StartRequest();
    mainForm->show();
    if (start == native::StartState::Maximised)
        mainForm->showMaximized();
    else if (start == native::StartState::Minimised)
        Minimize();
    return exec();
}
