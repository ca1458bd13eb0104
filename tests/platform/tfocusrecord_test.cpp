// The focus record's Qt side: what Qt reports reaches the activation rule, and what the rule asks is carried out.
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "windowing/rules/focusrule.h"
#include "windowing/tfocusrecord.h"

namespace {

bool HatFokus(const QWidget& w) { return QGuiApplication::focusWindow() == w.windowHandle(); }

} // namespace

class TFocusRecordTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        record().AddForm(&haupt);
        record().AddForm(&regeln);
        record().SetMainForm(&haupt);
        haupt.resize(200, 100);
        regeln.resize(200, 100);
        haupt.move(0, 0);
        regeln.move(300, 0);
    }

    void init() {
        haupt.show();
        regeln.show();
        QVERIFY(QTest::qWaitForWindowExposed(&haupt));
        QVERIFY(QTest::qWaitForWindowExposed(&regeln));
    }

    // The program restored from its task bar: the form recorded is asked
    // back, and the restoring ends once the focus is back there and the
    // window manager is through; no activation fires.
    void restoreHandsTheFocusBackAndEnds() {
        aktiviere(regeln);
        QCOMPARE(record().Recorded(), &regeln);
        QSignalSpy gefeuert(&record(), &TFocusRecord::Activated);
        record().ProgramMinimised();
        haupt.activateWindow(); // the manager moves the focus as the program goes
        QTRY_VERIFY(HatFokus(haupt));
        record().ProgramRestored({&haupt, &regeln});
        QVERIFY(record().Rule().Restoring());
        QTRY_VERIFY(HatFokus(regeln));
        QTRY_VERIFY(!record().Rule().Restoring());
        QCOMPARE(gefeuert.size(), 0);
        QCOMPARE(record().Recorded(), &regeln);
    }

    // The window system takes the main form off the screen and hands the
    // focus to the rules window before the program hears of the minimise:
    // that is no return to the rules window.
    void focusMovedOnAsTheMainFormGoesIsNoReturn() {
        aktiviere(haupt);
        QTest::mouseClick(&haupt, Qt::LeftButton); // the user acts
        QSignalSpy gefeuert(&record(), &TFocusRecord::Activated);
        haupt.hide(); // as the program sees a window the window system took away
        regeln.activateWindow();
        QTRY_VERIFY(HatFokus(regeln));
        QVERIFY(record().Rule().Minimised());
        QCOMPARE(gefeuert.size(), 0);
        QCOMPARE(record().Recorded(), &haupt);
        record().ProgramRestored({&haupt});
    }

private:
    static TFocusRecord& record() { return TFocusRecord::Of(); }

    // Gives the form the focus, as the user does with a click on its caption.
    void aktiviere(QWidget& w) {
        w.activateWindow();
        QTRY_VERIFY(HatFokus(w));
        QTest::mouseClick(&w, Qt::LeftButton);
    }

    QWidget haupt;
    QWidget regeln;
};

QTEST_MAIN(TFocusRecordTest)
#include "tfocusrecord_test.moc"
