// The start-up's floor: the smallest Qt Widgets program showing one empty window of the main window's client size.
//
// With --mit-text the window holds one label, so that the first use of the
// font machinery (fontconfig) is part of the floor too; only for analysis.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>

#include "start_zeit.h"

int main(int argc, char* argv[]) {
    const long long mainBetreten = startbench::Jetzt();
    const bool mitText = argc == 2 && std::strcmp(argv[1], "--mit-text") == 0;
    if (argc > 2 || (argc == 2 && !mitText)) {
        std::fprintf(stderr, "Aufruf: start_boden [--mit-text]\n");
        return 2;
    }
    QApplication application(argc, argv);
    const long long appFertig = startbench::Jetzt();

    QWidget fenster;
    fenster.resize(306, 360); // the client size of the main window
    if (mitText)
        new QLabel(QStringLiteral("Spieler-Summe: 0"), &fenster);
    const long long fensterFertig = startbench::Jetzt();

    // The same trigger as the game's activation: the window system moves the
    // focus into the window.
    std::function<void()> pruefe = [&] {
        if (!fenster.isActiveWindow()) {
            QTimer::singleShot(0, pruefe);
            return;
        }
        startbench::MeldeBereit(mainBetreten, appFertig, fensterFertig, fensterFertig,
                                startbench::Jetzt(),
                                fenster.windowHandle() && fenster.windowHandle()->isExposed());
        startbench::SpeicherAufschluesseln();
        QCoreApplication::quit();
    };
    QObject::connect(
        &application, &QGuiApplication::focusWindowChanged, &application,
        [&](QWindow* w) {
            if (w && w == fenster.windowHandle())
                pruefe();
        },
        Qt::QueuedConnection);
    fenster.show();
    return application.exec();
}
