// The program on a Wayland session without an X display (run inside
// weston.sh): it starts on Wayland, where the compositor places the windows
// and may never hand out the keyboard focus, plays, and ends cleanly when the
// compositor asks the main window to close.
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include "UKrok.h"
#include "URegeln.h"
#include "fenster_test.h"
#include "forms/tapplication.h"

namespace {

// What weston shows, as its debug interface lists it.
QString SceneGraph() {
    QProcess p;
    p.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!p.waitForFinished(10000))
        qFatal("weston-debug did not finish within 10 s");
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnWaylandWithoutAnXDisplay() {
        QVERIFY(qEnvironmentVariableIsEmpty("DISPLAY"));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    }

    void okBeforeAnyFocusStartsAPreparedGame() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1, 10000));
        // weston shows it as this program's own top-level window.
        const QString view = QStringLiteral("role xdg_toplevel, PID %1,").arg(QCoreApplication::applicationPid());
        QTRY_VERIFY_WITH_TIMEOUT(SceneGraph().contains(view), 5000);
        // A headless compositor has no seat, so nothing ever has the focus.
        QVERIFY(!Form1->isActiveWindow());

        QTest::mouseClick(Form1->OkButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->ZahlenPanel->isVisible(), 5000);
        QCOMPARE(Form1->StringGrid->Cells(0, 0), QStringLiteral(" Zug"));
        QCOMPARE(Form1->SpielStand().ZahlenAnzahl(), 14);
        QTest::mouseClick(Form1->Button(12), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->SpielStand().ZugNummer(), 1, 5000);
        QCOMPARE(Form1->LabelKrokSumme->text(), QStringLiteral("16"));
    }

    // Last: once the program's event loop has ended, no other can run.
    void closeByTheCompositorEndsTheProgram() {
        Regeln->show();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln, 10000));
        // The close box of the main window, as the compositor reports it.
        QTimer::singleShot(0, [] { QWindowSystemInterface::handleCloseEvent(Form1->windowHandle()); });
        // A close that does not end the program must not hang the test.
        QTimer::singleShot(10000, [] { QCoreApplication::exit(2); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!Form1->isVisible());
    }
};

KROK_WINDOW_TEST_MAIN(WaylandTest)

#include "wayland_test.moc"
