// Tests of the choice of the window system before Qt starts.
#include <QtTest>

#include "windowing/native/nativewindow.h"
#include "windowing/windowsystem.h"

// Puts a callback in place of the real display query, so that each row can compare both what
// ChooseWindowSystem returns and which queries it made on the way. A second test puts the real
// query, XDisplayAnswers, to names that are expected to get no answer. The main function at the
// end creates no GUI application, so the tests themselves need no window system to start.
class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void xWhereverAnXDisplayAnswers_data() {
        QTest::addColumn<QByteArray>("qpaPlatform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("asked");

        // An empty result leaves Qt its own choice: the wayland plugin where
        // WAYLAND_DISPLAY is set, xcb where only DISPLAY is.
        QTest::newRow("X display that answers runs on X")
            << QByteArray() << QByteArray(":0") << true << QByteArray("xcb") << true;
        QTest::newRow("remote X display that answers runs on X")
            << QByteArray() << QByteArray("localhost:10.0") << true << QByteArray("xcb") << true;
        QTest::newRow("X display that does not answer is left to Qt")
            << QByteArray() << QByteArray(":0") << false << QByteArray() << true;
        // The callback would say yes here, so a query made all the same could not hide behind a
        // refusal: it would show in the list of displays asked for.
        QTest::newRow("no X display is left to Qt without asking")
            << QByteArray() << QByteArray() << true << QByteArray() << false;
        // Unlike the QByteArray() of the rows above, this value is empty but not null, so a choice
        // that tested only for null would take it as set by the user.
        QTest::newRow("empty QT_QPA_PLATFORM counts as unset")
            << QByteArray("") << QByteArray(":1") << true << QByteArray("xcb") << true;
        QTest::newRow("user's wayland wins over an answering X display")
            << QByteArray("wayland") << QByteArray(":0") << true << QByteArray() << false;
        QTest::newRow("user's offscreen wins")
            << QByteArray("offscreen") << QByteArray(":0") << true << QByteArray() << false;
        QTest::newRow("user's xcb is left as the user set it")
            << QByteArray("xcb") << QByteArray(":0") << true << QByteArray() << false;
    }

    void xWhereverAnXDisplayAnswers() {
        QFETCH(QByteArray, qpaPlatform);
        QFETCH(QByteArray, display);
        QFETCH(bool, answers);
        QFETCH(QByteArray, expected);
        QFETCH(bool, asked);

        QList<QByteArray> askedFor;
        const QByteArray chosen = ChooseWindowSystem(qpaPlatform, display, [&](const QByteArray& d) {
            askedFor.append(d);
            return answers;
        });
        QCOMPARE(chosen, expected);
        // Comparing whole lists checks the number of queries and their argument together: with
        // ":0" and asked true, exactly one query for ":0" passes, while a second one or an altered
        // name fails.
        QCOMPARE(askedFor, asked ? QList<QByteArray>{display} : QList<QByteArray>{});
    }

    void displayWithoutAServerDoesNotAnswer_data() {
        QTest::addColumn<QByteArray>("display");
        QTest::newRow("no display named") << QByteArray();
        QTest::newRow("display number nobody serves") << QByteArray(":64999");
        QTest::newRow("malformed display name") << QByteArray("kein Display");
    }

    void displayWithoutAServerDoesNotAnswer() {
        QFETCH(QByteArray, display);
        QVERIFY(!native::System().XDisplayAnswers(display));
    }
};

QTEST_GUILESS_MAIN(WindowSystemTest)
#include "windowsystem_test.moc"
