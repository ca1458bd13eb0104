// The positioned message: caption, text, its one button, placement and modality.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "windowing/outerframe.h"
#include "windowing/tfocusrecord.h"
#include "forms/tform.h"
#include "forms/tmessage.h"

// Opens real messages through MessageDlgPos and looks at them while they are open. That call comes
// back only when the message has closed, so Zeige queues a zero timer first and the checks run
// from inside the message's own event loop. A check may close the box itself, by button, key or
// close box; if it does not, the guard in Zeige does. What has to hold afterwards, such as which
// window is active and where the focus sits, is checked once Zeige has returned.
class TMessageTest : public QObject {
    Q_OBJECT

private:
    // Shows the message and runs `pruefe` on it while it is open.
    static void Zeige(QWidget* owner, const QString& text, int x, int y,
                      std::function<void(QMessageBox*)> pruefe) {
        // Set after the checks have run. If the message returned without the timer having fired,
        // this stays false and the test fails instead of passing unchecked.
        bool geprueft = false;
        // Must be queued before MessageDlgPos, which blocks. The captured references stay valid
        // because this frame lives as long as the message is open.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // A failed check returns early; the message must close all the same.
            struct Schliessen {
                QMessageBox* box;
                // A check that clicked the button has closed the box already; then there is
                // nothing left to do.
                ~Schliessen() {
                    if (box->isVisible())
                        box->done(0);
                }
            } schliessen{box};
            // A message placed wholly beyond the screen is shown but never
            // exposed: a real window system draws nothing of it.
            if (box->screen()->geometry().intersects(box->frameGeometry()))
                QVERIFY(QTest::qWaitForWindowExposed(box));
            else
                QVERIFY(box->windowHandle()->isVisible());
            pruefe(box);
            geprueft = true;
        });
        // Blocks until the box is closed; the timer above fires in here.
        MessageDlgPos(owner, text, x, y);
        QVERIFY(geprueft);
    }

private slots:
    void showsTheTitleTheLinesAndOneOkButtonWithoutIcon() {
        QApplication::setApplicationName(QStringLiteral("Rechenkrok"));
        Zeige(nullptr, QStringLiteral("Game over !!!\rZweite Zeile -\rdritte"), 10, 10,
              [](QMessageBox* box) {
                  QCOMPARE(box->windowTitle(), QStringLiteral("Rechenkrok"));
                  QCOMPARE(box->icon(), QMessageBox::NoIcon);
                  // Each carriage return of the given text becomes a line feed, so three lines
                  // arrive as three lines.
                  QCOMPARE(box->text(), QStringLiteral("Game over !!!\nZweite Zeile -\ndritte"));
                  QCOMPARE(box->buttons().size(), 1);
                  QCOMPARE(box->buttons().first()->text(), QStringLiteral("OK"));
                  QCOMPARE(box->defaultButton(), box->buttons().first());
                  // Default and escape button are the same one, so Enter and Escape both end in
                  // the OK button.
                  QCOMPARE(box->escapeButton(), box->buttons().first());
                  QCOMPARE(box->windowModality(), Qt::ApplicationModal);
                  box->buttons().first()->click();
              });
    }

    void closesAlikeByButtonEnterEscapeAndCloseBox_data() {
        // The number selects the case in the test's switch; 3 falls to its default branch.
        QTest::addColumn<int>("weg");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Escape") << 2;
        QTest::newRow("close box") << 3;
    }
    void closesAlikeByButtonEnterEscapeAndCloseBox() {
        QFETCH(int, weg);
        TForm owner;
        int aktiviert = 0;
        connect(&owner, &TForm::OnActivate, [&aktiviert] { ++aktiviert; });
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        // Taken after the owner became active, so the activation from showing it is not counted
        // against the message.
        const int vorher = aktiviert;
        Zeige(&owner, QStringLiteral("a\rb\rc"), 10, 10, [weg](QMessageBox* box) {
            switch (weg) {
            case 0: box->buttons().first()->click(); break;
            case 1: QTest::keyClick(box, Qt::Key_Return); break;
            case 2: QTest::keyClick(box, Qt::Key_Escape); break;
            default: box->close(); break;
            }
        });
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // The owner is active again, and that is no activation of it. (The
        // window system may call it active before the program has heard so:
        // the program goes by what it has heard.)
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QCOMPARE(TFocusRecord::Of().Recorded(), &owner);
        // Closing the message must not raise OnActivate again, whichever way it was closed.
        QCOMPARE(aktiviert, vorher);
    }

    void placedAtTheRequestedCornerOrCentredOnTheScreen_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // Tells which coordinate is expected to be computed from the screen size instead of taken
        // as given.
        QTest::addColumn<bool>("xMitte");
        QTest::addColumn<bool>("yMitte");
        QTest::newRow("both given") << 150 << 298 << false << false;
        QTest::newRow("zero is applied") << 0 << 0 << false << false;
        QTest::newRow("negative x centres horizontally") << -1 << 298 << true << false;
        QTest::newRow("negative y centres vertically") << 150 << -20 << false << true;
        QTest::newRow("beyond the screen is not moved back") << 150 << 5000 << false << false;
    }
    void placedAtTheRequestedCornerOrCentredOnTheScreen() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, xMitte);
        QFETCH(bool, yMitte);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Zeige(nullptr, QStringLiteral("Text\rmit\rZeilen"), x, y,
              [&](QMessageBox* box) {
                  const QPoint ecke = OuterTopLeft(box);
                  // The requested corner belongs to the outer frame, so the size must include
                  // title bar and borders too. On a screen 1920 wide, a box 400 wide with its
                  // frame is expected at x = 760.
                  const QSize aussen = box->size().grownBy(OuterFrame::Of(box));
                  QCOMPARE(ecke.x(), xMitte ? (screen.width() - aussen.width()) / 2 : x);
                  QCOMPARE(ecke.y(), yMitte ? (screen.height() - aussen.height()) / 2 : y);
                  box->buttons().first()->click();
              });
    }

    void blocksTheProgramsOtherWindowsWhileOpen() {
        QWidget owner, andere;
        owner.show();
        andere.show();
        Zeige(&owner, QStringLiteral("x"), 10, 10, [&](QMessageBox* box) {
            QVERIFY(QApplication::activeModalWidget() == box);
            // Input to the other windows is blocked by the modal message.
            QVERIFY(!owner.isActiveWindow());
            bool geklickt = false;
            // A child of the other window on this callback's stack: it goes before its parent
            // does, so it is not deleted twice.
            QPushButton knopf(QStringLiteral("k"), &andere);
            knopf.show();
            connect(&knopf, &QPushButton::clicked, [&] { geklickt = true; });
            // Through the window system, where the modal block applies.
            QTest::mouseClick(andere.windowHandle(), Qt::LeftButton, {},
                              knopf.mapTo(&andere, knopf.rect().center()));
            QVERIFY(!geklickt);
            box->buttons().first()->click();
        });
    }

    void afterClosingTheOwnerIsActiveWithTheFocusOnItsFirstFocusableControl() {
        QWidget owner;
        auto* erster = new QPushButton(QStringLiteral("erster"), &owner);
        auto* zweiter = new QPushButton(QStringLiteral("zweiter"), &owner);
        // Moved down so that it does not cover the first button.
        zweiter->move(0, 40);
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        zweiter->setFocus();
        zweiter->clearFocus();  // the control that had it gave it up
        // The owner passed is a control, not a window. Nothing in the window holds the focus at
        // this point, so the focus found afterwards must have been set by the closing.
        Zeige(erster, QStringLiteral("x"), 10, 10,
              [](QMessageBox* box) { box->buttons().first()->click(); });
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        QCOMPARE(QApplication::focusWidget(), erster);
    }
};

QTEST_MAIN(TMessageTest)
#include "tmessage_test.moc"
