// Every text of the two windows against the background it is drawn on, on a
// real X desktop whose theme gives the palette (GTK's Adwaita, light or dark,
// through Qt's GTK platform theme), measured in the pixels the X server shows.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include "UKrok.h"
#include "URegeln.h"
#include "farben.h"
#include "fenster_test.h"
#include "widgets/tcolor.h"
#include "xdesktop.h"

using namespace farben;

class FarbenDesktopTest : public QObject {
    Q_OBJECT

    // "dark" where the desktop's GTK theme is a dark variant, else "light".
    QString palette_ = qEnvironmentVariable("GTK_THEME").endsWith(QLatin1String(":dark"))
                           ? QStringLiteral("dark")
                           : QStringLiteral("light");

    // Framed at its outer size, and the program has taken in the window
    // manager's answer: it lays the window out for the size it has.
    static bool Settled(const TForm* form) {
        const xdesktop::XWindow x = xdesktop::Measure(form);
        return x.mapped && x.framed && x.Outer().size() == QSize(form->Width(), form->Height()) &&
               x.client.size() == form->size();
    }

    // The control's window as ShowWithGame shows it, brought to the front
    // through the window manager and settled in its frame.
    static void Show(QWidget* control, bool game) {
        ShowWithGame(control, game, [](QWidget* window) {
            xdesktop::Activate(window->winId());
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTRY_VERIFY_WITH_TIMEOUT(Settled(static_cast<TForm*>(window)), 5000);
        });
    }

private slots:
    void initTestCase() {
        QCOMPARE(qgetenv("QT_QPA_PLATFORMTHEME"), QByteArray("gtk3"));
        // The palette is the theme's, not Qt's own light one.
        const QPalette system = QApplication::palette();
        qInfo("GTK theme %s: window %s, text %s", qPrintable(qEnvironmentVariable("GTK_THEME")),
              qPrintable(Hex(system.color(QPalette::Window))), qPrintable(Hex(system.color(QPalette::WindowText))));
        if (palette_ == QLatin1String("dark")) {
            QVERIFY(RelativeLuminance(system.color(QPalette::Window)) < 0.1);
            QVERIFY(RelativeLuminance(system.color(QPalette::WindowText)) > 0.6);
        } else {
            QVERIFY(RelativeLuminance(system.color(QPalette::Window)) > 0.5);
            QVERIFY(RelativeLuminance(system.color(QPalette::WindowText)) < 0.1);
        }
        Regeln->show();
        Form1->show();
    }

    void everyTextIsLegible_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("part");
        QTest::addColumn<bool>("game");
        QTest::addColumn<QString>("colour");
        AddTextRows(palette_);
    }

    void everyTextIsLegible() {
        QFETCH(QString, palette);
        QFETCH(QString, control);
        QFETCH(QString, part);
        QFETCH(bool, game);
        QFETCH(QString, colour);

        QWidget* w = Control(control);
        QVERIFY(w);
        Show(w, game);
        if (QTest::currentTestFailed())
            return;
        // Painted and handed to the X server before its pixels are read on
        // the same connection.
        QWidget* window = w->window();
        window->repaint();
        const QImage picture = window->screen()->grabWindow(window->winId()).toImage();
        QCOMPARE(picture.size(), window->size());
        CheckText(w, part, picture, palette, colour, QApplication::palette());
    }
};

KROK_WINDOW_TEST_MAIN(FarbenDesktopTest)

#include "farben_desktop_test.moc"
