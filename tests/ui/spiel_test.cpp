// Whole games on the main window: new game, count entry, moves and the end message.
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "UKrok.h"
#include "URegeln.h"
#include "widgets/beep.h"
#include "windowing/outerframe.h"
#include "spielende.h"
#include "bedienung.h"
#include "fenster_test.h"
#include "forms/tapplication.h"

namespace {

// Counts the beeps the program asks for, through the hook that initTestCase sets. It is not reset
// between tests, so a test compares it with the value it read beforehand.
int beeps = 0;

// The end message as read from its dialog: what it showed, and where.
struct GeleseneNachricht {
    // Stays false when no message box was open as Klicke looked for one; the other fields then
    // keep their defaults and say nothing.
    bool gezeigt = false;
    QString text, titel;
    QStringList knoepfe;
    bool ohneSymbol = false;
    bool okIstStandardUndAbbruch = false;
    QPoint ecke;
    // What of the text or the button's caption does not fit where it is
    // drawn; empty when everything fits.
    QString passtNicht;
};

// How the end message gets closed.
enum class Schliessen { Ok, Enter, Escape, Schliessfeld };

} // namespace

// The tests share the one Form1 and run in the order they stand here, so field text, window
// position and the game left by one test are what the next one finds. Most therefore begin with
// Starte or NeuesSpiel. The helpers stand outside the slots section, since Qt Test would run them
// as tests there. A QVERIFY or QCOMPARE failing inside a helper records the failure but returns
// from the helper alone; the calling test runs on.
class SpielTest : public QObject {
    Q_OBJECT

private:
    static TForm1* F() { return Form1; }

    // Brings the count entry back whatever the previous test left. The button's click() is called
    // directly, without mouse events.
    static void NeuesSpiel() {
        F()->NeuButton->click();
        QVERIFY(F()->GroupBox->isVisible());
    }

    // Confirms the count `text` as a player does: types into the field and
    // clicks OK with the mouse.
    static void Starte(const QString& text) {
        // The count entry has to be on display before the field and OK can be used, and after an
        // earlier game it is hidden.
        NeuesSpiel();
        F()->SpinEdit->setFocus();
        // Replaces the whole text at once, without key events, so texts such as a lone minus reach
        // the field unchanged.
        F()->SpinEdit->setText(text);
        QTest::mouseClick(F()->OkButton, Qt::LeftButton);
        QVERIFY(F()->ZahlenPanel->isVisible());
    }

    // Clicks number k; when the click ends the game, the message is read and
    // closed the given way.
    static GeleseneNachricht Klicke(int k, Schliessen wie = Schliessen::Ok) {
        GeleseneNachricht n;
        // Queued before the click, because the message holds the click until it is closed: the
        // message's own event loop runs this timer, and nothing after the click could. The lambda
        // writes into the local n by reference, so it has to run before this function returns.
        QTimer::singleShot(0, [&n, wie] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Everything is read before the box is closed further down, while its layout and
            // position still stand.
            n.gezeigt = true;
            n.text = box->text();
            n.titel = box->windowTitle();
            for (QAbstractButton* b : box->buttons())
                n.knoepfe << b->text();
            n.ohneSymbol = box->icon() == QMessageBox::NoIcon;
            // The size is tested first, so first() is not called on an empty list.
            n.okIstStandardUndAbbruch = box->buttons().size() == 1 &&
                                        box->defaultButton() == box->buttons().first() &&
                                        box->escapeButton() == box->buttons().first();
            n.ecke = OuterTopLeft(box);
            // Every line of the text fits the label that shows it, and the
            // button's caption fits the button, in the faces they are drawn in.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                // Measured line by line, because the text breaks at the newlines; the advance of
                // the whole text as one line would say nothing about the fit.
                for (const QString& zeile : label->text().split(QLatin1Char('\n'))) {
                    const int breite = label->fontMetrics().horizontalAdvance(zeile);
                    if (breite > label->contentsRect().width())
                        n.passtNicht += QStringLiteral("'%1' %2 wide in %3; ").arg(zeile).arg(breite).arg(label->contentsRect().width());
                }
            } else {
                // A message without the label Qt names so counts as not fitting, so that the check
                // cannot pass by measuring nothing.
                n.passtNicht += QStringLiteral("no text label; ");
            }
            // The caption is held against the button's full width, without taking off any padding.
            for (QAbstractButton* b : box->buttons())
                if (const int breite = b->fontMetrics().horizontalAdvance(b->text()); breite > b->width())
                    n.passtNicht += QStringLiteral("'%1' %2 wide in %3; ").arg(b->text()).arg(breite).arg(b->width());
            if (!box->screen()->availableGeometry().contains(box->frameGeometry()))
                n.passtNicht += QStringLiteral("the message is not wholly on the screen; ");
            // The box can still be asked afterwards whether it is visible: the event loop that
            // runs this lambda cannot return before the lambda does.
            switch (wie) {
            case Schliessen::Ok: QTest::mouseClick(box->buttons().first(), Qt::LeftButton); break;
            case Schliessen::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case Schliessen::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Schliessen::Schliessfeld: box->close(); break;
            }
            if (box->isVisible())
                box->done(0); // never leave the test waiting
        });
        // When this click ends the game, it returns after the message has been read and closed;
        // otherwise it returns at once with the timer still waiting.
        QTest::mouseClick(F()->Button(k), Qt::LeftButton);
        // Runs the waiting timer when no message came up. Without this it would fire in a later
        // event loop, writing to an n that is gone or closing another test's message.
        QCoreApplication::processEvents();
        return n;
    }

    // The buttons mirror the free numbers; the labels and log rows mirror
    // the moves so far.
    static void PruefeSpielbild() {
        // Takes the game state as the truth and compares the window with it. It needs a started
        // game on display, since isVisible is false for a button whose parent is hidden.
        const krok::TSpielStand& s = F()->SpielStand();
        for (int k = 1; k <= 50; ++k) {
            QCOMPARE(F()->Button(k)->isVisible(), k <= s.ZahlenAnzahl());
            // The enabled state is compared up to the count alone: the hidden buttons beyond it
            // stay enabled, as the start-up test expects of 15 to 50.
            if (k <= s.ZahlenAnzahl())
                QCOMPARE(F()->Button(k)->isEnabled(), s.ZahlFrei(k));
        }
        QCOMPARE(F()->LabelSpielerSumme->text(), QString::number(s.SpielerSumme()));
        QCOMPARE(F()->LabelKrokSumme->text(), QString::number(s.KrokSumme()));
        // Column 2 tells how many rows are used, because every move gives the crocodile at least
        // one number. Column 1 stays empty when the clicked number itself goes to the crocodile.
        for (int r = 1; r <= 50; ++r)
            QCOMPARE(F()->StringGrid->Cells(2, r).isEmpty(), r > s.ZugNummer());
    }

    // Looks at the two columns the moves fill, in rows 1 to 50. Row 0 holds the headings, which a
    // new game keeps, and column 0 is not looked at.
    static bool LogLeer() {
        for (int r = 1; r <= 50; ++r)
            if (!F()->StringGrid->Cells(1, r).isEmpty() || !F()->StringGrid->Cells(2, r).isEmpty())
                return false;
        return true;
    }

private slots:
    void initTestCase() {
        // Set before the first test, so that Enter in the count field is counted from the start.
        SetBeepHook([] { ++beeps; });
        F()->show();
        // The tests ask for the focus widget, which Qt reports for the active window.
        QVERIFY(QTest::qWaitForWindowActive(F()));
    }

    // First, on the window as the start-up left it.
    void startUpShowsTheCountEntryAndEnterStartsFourteenNumbers() {
        QCOMPARE(F()->SpinEdit->text(), QStringLiteral("14"));
        QCOMPARE(QApplication::focusWidget(), F()->OkButton);
        QCOMPARE(F()->StringGrid->Cells(0, 0), QStringLiteral(" Zug")); // the first new game ran
        QTest::keyClick(F()->OkButton, Qt::Key_Return);
        QVERIFY(F()->ZahlenPanel->isVisible());
        QVERIFY(!F()->GroupBox->isVisible());
        QCOMPARE(F()->SpielStand().ZahlenAnzahl(), 14);
        // All fifty buttons are enabled and captioned from the start; the count decides merely
        // which of them show.
        for (int k = 1; k <= 50; ++k) {
            QCOMPARE(F()->Button(k)->isVisible(), k <= 14);
            QVERIFY(F()->Button(k)->isEnabled());
            QCOMPARE(F()->Button(k)->text(), QString::number(k));
        }
        QVERIFY(LogLeer());
        QCOMPARE(F()->LabelSpielerSumme->text(), QStringLiteral("0"));
        QCOMPARE(F()->LabelKrokSumme->text(), QStringLiteral("0"));
    }

    void spaceOnOkStartsAGameToo() {
        NeuesSpiel();
        // The focus is set here, so the case does not depend on where a new game leaves it.
        F()->OkButton->setFocus();
        QTest::keyClick(F()->OkButton, Qt::Key_Space);
        QVERIFY(F()->ZahlenPanel->isVisible());
    }

    void confirmingTheCountLeavesNoControlFocusedOrTheLogFocused_data() {
        QTest::addColumn<QString>("von");
        // The test compares the name with OkButton; the other row takes the branch through the
        // log.
        QTest::newRow("OK by mouse") << "OkButton";
        QTest::newRow("Enter in the log") << "StringGrid";
    }
    void confirmingTheCountLeavesNoControlFocusedOrTheLogFocused() {
        QFETCH(QString, von);
        NeuesSpiel();
        if (von == QLatin1String("OkButton")) {
            QTest::mouseClick(F()->OkButton, Qt::LeftButton);
            // OK disappears with the count entry and no other control takes the focus over,
            // whereas the log stays visible and keeps it in the other branch.
            QCOMPARE(QApplication::focusWidget(), nullptr);
        } else {
            F()->StringGrid->setFocus();
            QTest::keyClick(F()->StringGrid, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), F()->StringGrid);
        }
        QVERIFY(F()->ZahlenPanel->isVisible());
        // A key then makes no move.
        QTest::keyClick(F(), Qt::Key_Space);
        QCOMPARE(F()->SpielStand().ZugNummer(), 0);
    }

    void aMoveLeavesNoControlFocused() {
        Starte(QStringLiteral("14"));
        F()->Button(12)->setFocus();
        // Space makes the move on button 12, which is then disabled and gives up the focus. The
        // second Space goes to the form and must not make another move, so the move number stays
        // 1.
        QTest::keyClick(F()->Button(12), Qt::Key_Space);
        QCOMPARE(F()->SpielStand().ZugNummer(), 1);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(F(), Qt::Key_Space);
        QCOMPARE(F()->SpielStand().ZugNummer(), 1);
    }

    void countTextAndWhatOkStarts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zahlen");
        QTest::addColumn<QString>("feld");
        // The separator comes from the default locale, so the row tries the one in force, for
        // example "5," or "5.".
        const QString komma = QLocale().decimalPoint();
        // Three kinds of text: a number outside 1 to 50 is replaced by the nearer limit, a number
        // inside keeps its spelling, and a text that is no whole number stays as it is and starts
        // a game with one number.
        QTest::newRow("99 becomes 50") << "99" << 50 << "50";
        QTest::newRow("0 becomes 1") << "0" << 1 << "1";
        QTest::newRow("-5 becomes 1") << "-5" << 1 << "1";
        QTest::newRow("+7 kept") << "+7" << 7 << "+7";
        QTest::newRow("07 kept") << "07" << 7 << "07";
        QTest::newRow("empty kept, one number") << "" << 1 << "";
        QTest::newRow("lone minus kept, one number") << "-" << 1 << "-";
        QTest::newRow("5 and separator kept, one number") << "5" + komma << 1 << "5" + komma;
        QTest::newRow("1 shows only button 1") << "1" << 1 << "1";
        QTest::newRow("50 shows all fifty") << "50" << 50 << "50";
    }
    void countTextAndWhatOkStarts() {
        QFETCH(QString, text);
        QFETCH(int, zahlen);
        QFETCH(QString, feld);
        Starte(text);
        QCOMPARE(F()->SpinEdit->text(), feld);
        QCOMPARE(F()->SpielStand().ZahlenAnzahl(), zahlen);
        for (int k = 1; k <= 50; ++k)
            QCOMPARE(F()->Button(k)->isVisible(), k <= zahlen);
        // No move has been made yet, so every number is still left.
        QCOMPARE(F()->SpielStand().RestAnzahl(), zahlen);
    }

    void enterFromTheLogConfirmsTheLimitedCountOnlyWhileTheEntryIsShown() {
        NeuesSpiel();
        // The limit has to apply on this way of confirming too: 77 starts a game of 50 numbers.
        F()->SpinEdit->setText(QStringLiteral("77"));
        F()->StringGrid->setFocus();
        QTest::keyClick(F()->StringGrid, Qt::Key_Return);
        QVERIFY(F()->ZahlenPanel->isVisible());
        QCOMPARE(F()->SpielStand().ZahlenAnzahl(), 50);
        // With the number buttons shown, Enter on the log does nothing.
        QTest::keyClick(F()->StringGrid, Qt::Key_Return);
        QVERIFY(F()->ZahlenPanel->isVisible());
        QCOMPARE(F()->SpielStand().ZugNummer(), 0);
        QCOMPARE(F()->SpielStand().RestAnzahl(), 50);
        // A new game keeps the field's text, so the usual 14 is put back for the tests that
        // follow.
        F()->SpinEdit->setText(QStringLiteral("14"));
    }

    void enterInTheSpinFieldBeepsAndChangesNothing() {
        NeuesSpiel();
        F()->SpinEdit->setFocus();
        F()->SpinEdit->setText(QStringLiteral("12"));
        const int vorher = beeps;
        QTest::keyClick(F()->SpinEdit, Qt::Key_Return);
        QCOMPARE(beeps, vorher + 1);
        QVERIFY(F()->GroupBox->isVisible());
        QVERIFY(!F()->ZahlenPanel->isVisible());
        QCOMPARE(F()->SpinEdit->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::focusWidget(), F()->SpinEdit);
    }

    void tabOutOfSixtyGivesFifty() {
        NeuesSpiel();
        F()->SpinEdit->setFocus();
        F()->SpinEdit->setText(QStringLiteral("60"));
        // Leaving the field applies the limits, without a game being started.
        QTest::keyClick(F()->SpinEdit, Qt::Key_Tab);
        QCOMPARE(F()->SpinEdit->text(), QStringLiteral("50"));
        QVERIFY(QApplication::focusWidget() != F()->SpinEdit);
    }

    void arrowKeysStepWithinTheLimits_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("danach");
        QTest::newRow("up on 50 stays 50") << "50" << int(Qt::Key_Up) << "50";
        QTest::newRow("down on 1 stays 1") << "1" << int(Qt::Key_Down) << "1";
        // A lone minus counts as 1, as it does when OK confirms it, so one step up gives 2.
        QTest::newRow("up on a lone minus gives 2") << "-" << int(Qt::Key_Up) << "2";
    }
    void arrowKeysStepWithinTheLimits() {
        QFETCH(QString, text);
        QFETCH(int, taste);
        QFETCH(QString, danach);
        NeuesSpiel();
        F()->SpinEdit->setFocus();
        F()->SpinEdit->setText(text);
        QTest::keyClick(F()->SpinEdit, Qt::Key(taste));
        QCOMPARE(F()->SpinEdit->text(), danach);
    }

    void wholeGamesEndWithTheirVerdict_data() {
        // The moves list every click, including clicks on numbers that have no divisor left and so
        // go to the crocodile.
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<int>>("zuege");
        QTest::addColumn<QString>("spieler");
        QTest::addColumn<QString>("krok");
        QTest::addColumn<QStringList>("zeilen"); // column 1 | column 2 of each move's row
        QTest::newRow("one number") << 1 << QList<int>{1} << "0" << "1" << QStringList{"| 1"};
        QTest::newRow("two numbers, 2 first")
            << 2 << QList<int>{2} << "2" << "1" << QStringList{"     2| 1"};
        // 12 gives the crocodile 1+2+3+4+6 = 16. 7 and 9 have no divisor left and go to it, making
        // 32. 10 still has 5, so the player reaches 22 and the crocodile 37. 14, 8, 11 and 13
        // bring it to 83. Together 22 + 83 = 105, the sum of 1 to 14.
        QTest::newRow("fourteen numbers")
            << 14 << QList<int>{12, 7, 9, 10, 14, 8, 11, 13} << "22" << "83"
            << QStringList{"     12| 1, 2, 3, 4, 6", "| 7", "| 9", "     10| 5",
                           "| 14", "| 8", "| 11", "| 13"};
    }
    void wholeGamesEndWithTheirVerdict() {
        QFETCH(int, n);
        QFETCH(QList<int>, zuege);
        QFETCH(QString, spieler);
        QFETCH(QString, krok);
        QFETCH(QStringList, zeilen);
        Starte(QString::number(n));
        // A known place for the window, because the message is placed relative to it: 100 + 50 and
        // 50 + 248 give the corner 150, 298 expected below. The events are run so that the move
        // has arrived before the message opens.
        F()->SetLeftTop(100, 50);
        QCoreApplication::processEvents();
        GeleseneNachricht nachricht;
        for (int i = 0; i < zuege.size(); ++i) {
            nachricht = Klicke(zuege[i]);
            // The message has to come with the last move and with no earlier one.
            QCOMPARE(nachricht.gezeigt, i + 1 == zuege.size());
            PruefeSpielbild();
            // Move i, counted from 0, stands in row i + 1, below the headings.
            QCOMPARE(F()->StringGrid->Cells(1, i + 1) + "|" + F()->StringGrid->Cells(2, i + 1),
                     zeilen[i]);
        }
        QCOMPARE(F()->LabelSpielerSumme->text(), spieler);
        QCOMPARE(F()->LabelKrokSumme->text(), krok);
        // The expected text comes from the program's own function on the finished game, so this
        // checks that the dialog shows it in full, with line feeds for the carriage returns, and
        // not how it is worded.
        QString erwartet = QString::fromStdString(krok::SpielEndeText(F()->SpielStand()));
        erwartet.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QCOMPARE(nachricht.text, erwartet);
        QCOMPARE(nachricht.text.count(QLatin1Char('\n')), 2);
        QCOMPARE(nachricht.titel, QApplication::applicationDisplayName());
        QCOMPARE(nachricht.knoepfe, QStringList{"OK"});
        QVERIFY(nachricht.ohneSymbol);
        QVERIFY(nachricht.okIstStandardUndAbbruch);
        // At a text scale other than 1 (Windows at 125 %) the logical corner
        // is met to a logical pixel: Wine puts the message 1.5 device pixels
        // below it.
        if (qFuzzyCompare(Form1->devicePixelRatioF(), qreal(1)))
            QCOMPARE(nachricht.ecke, QPoint(150, 298));
        else
            QVERIFY2((nachricht.ecke - QPoint(150, 298)).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(nachricht.ecke.x()).arg(nachricht.ecke.y())));
        QVERIFY2(nachricht.passtNicht.isEmpty(), qPrintable(nachricht.passtNicht));
        PruefeTextmassstab(Form1);
    }

    void firstClickOnTwelveDisablesItsDivisorsAndGoesOn() {
        Starte(QStringLiteral("14"));
        const GeleseneNachricht n = Klicke(12);
        QVERIFY(!n.gezeigt);
        // The clicked number and its divisors. The crocodile's sum is 1+2+3+4+6 = 16, and 5, 7 to
        // 11, 13 and 14 stay free.
        const QList<int> genommen = {12, 1, 2, 3, 4, 6};
        for (int k = 1; k <= 14; ++k)
            QCOMPARE(F()->Button(k)->isEnabled(), !genommen.contains(k));
        QCOMPARE(F()->LabelSpielerSumme->text(), QStringLiteral("12"));
        QCOMPARE(F()->LabelKrokSumme->text(), QStringLiteral("16"));
        QVERIFY(F()->ZahlenPanel->isVisible());
    }

    void messageLeftOfTheScreenIsCentredHorizontally() {
        Starte(QStringLiteral("1"));
        // At -80 the usual offset of 50 would put the message at -30, left of the screen. Any left
        // edge below -50 gives such a negative position, which is what the check below makes sure
        // of.
        F()->SetLeftTop(-80, 60);
        QCoreApplication::processEvents();
        // The offscreen platform nudges a window by its fake frame; still far left.
        QVERIFY(F()->Left() < -50);
        QSize aussen;
        // Queued before Klicke queues its own timer, so it measures the open box before that one
        // closes it.
        QTimer::singleShot(0, [&aussen] {
            if (auto* box = QApplication::activeModalWidget())
                aussen = box->size().grownBy(OuterFrame::Of(box));
        });
        const GeleseneNachricht n = Klicke(1);
        QVERIFY(n.gezeigt);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // At a text scale other than 1 the outer size here adds the client
        // size and the frame, each rounded to logical pixels, where the
        // program centres by the outer size in device pixels: a logical
        // pixel apart at most.
        if (qFuzzyCompare(Form1->devicePixelRatioF(), qreal(1)))
            QCOMPARE(n.ecke.x(), (screen.width() - aussen.width()) / 2);
        else
            QVERIFY2(std::abs(n.ecke.x() - (screen.width() - aussen.width()) / 2) <= 1,
                     qPrintable(QStringLiteral("%1 for %2").arg(n.ecke.x()).arg(aussen.width())));
        // The horizontal position alone is replaced; the height keeps its usual offset from the
        // main window.
        QCOMPARE(n.ecke.y(), F()->Top() + 248);
        F()->SetLeftTop(100, 50);
    }

    void closingTheMessageAnyWayLeavesTheFinishedGame_data() {
        QTest::addColumn<int>("wie");
        // The way of closing travels as an int and is cast back in the test.
        QTest::newRow("OK button") << int(Schliessen::Ok);
        QTest::newRow("Enter") << int(Schliessen::Enter);
        QTest::newRow("Escape") << int(Schliessen::Escape);
        QTest::newRow("close box") << int(Schliessen::Schliessfeld);
    }
    void closingTheMessageAnyWayLeavesTheFinishedGame() {
        QFETCH(int, wie);
        // The shortest game with a move for each side: 3 gives the player 3 and the crocodile 1; 2
        // then has no divisor left and goes to the crocodile, so both end at 3.
        Starte(QStringLiteral("3"));
        Klicke(3);
        const GeleseneNachricht n = Klicke(2, Schliessen(wie));
        QVERIFY(n.gezeigt);
        QVERIFY(QTest::qWaitForWindowActive(F()));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // No new game: the finished one stays on display.
        QVERIFY(F()->ZahlenPanel->isVisible());
        QVERIFY(!F()->GroupBox->isVisible());
        for (int k = 1; k <= 3; ++k)
            QVERIFY(!F()->Button(k)->isEnabled());
        QCOMPARE(F()->LabelSpielerSumme->text(), QStringLiteral("3"));
        QCOMPARE(F()->LabelKrokSumme->text(), QStringLiteral("3"));
        QCOMPARE(F()->StringGrid->Cells(1, 1), QStringLiteral("     3"));
        QCOMPARE(F()->StringGrid->Cells(2, 2), QStringLiteral(" 2"));
        // The end of a game puts the focus on the log, unlike a move in the middle, which leaves
        // no control focused.
        QCOMPARE(QApplication::focusWidget(), F()->StringGrid);
        // Clicks on the disabled buttons change nothing.
        QTest::mouseClick(F()->Button(2), Qt::LeftButton);
        QCOMPARE(F()->SpielStand().ZugNummer(), 2);
    }

    void newGameInTheMiddleClearsTheWindowAndKeepsTheButtonsUntilOk() {
        Starte(QStringLiteral("14"));
        Klicke(12);
        Klicke(7);
        F()->SpinEdit->setText(QStringLiteral("9"));
        QTest::mouseClick(F()->NeuButton, Qt::LeftButton);
        QVERIFY(LogLeer());
        QCOMPARE(F()->LabelSpielerSumme->text(), QStringLiteral("0"));
        QCOMPARE(F()->LabelKrokSumme->text(), QStringLiteral("0"));
        QVERIFY(F()->GroupBox->isVisible());
        QVERIFY(!F()->ZahlenPanel->isVisible());
        QCOMPARE(F()->SpinEdit->text(), QStringLiteral("9"));
        // A new game resets sums, log and move number at once, but the buttons and the count of 14
        // stay from the old game until OK confirms the 9.
        QVERIFY(!F()->Button(12)->isEnabled());
        QCOMPARE(F()->SpielStand().ZahlenAnzahl(), 14);
        QCOMPARE(F()->SpielStand().ZugNummer(), 0);
        QTest::mouseClick(F()->OkButton, Qt::LeftButton);
        for (int k = 1; k <= 50; ++k)
            QVERIFY(F()->Button(k)->isEnabled());
        QCOMPARE(F()->SpielStand().ZahlenAnzahl(), 9);
    }

    void newGameTwiceLooksLikeOnce() {
        Starte(QStringLiteral("14"));
        Klicke(12);
        // Takes the window as a list of texts: the log's 51 rows of 3 columns, the sums, the
        // field, which of the two panels shows, and the log's selected and top row. One comparison
        // then covers them all.
        auto bild = [] {
            QStringList b;
            for (int r = 0; r <= 50; ++r)
                for (int c = 0; c < 3; ++c)
                    b << F()->StringGrid->Cells(c, r);
            b << F()->LabelSpielerSumme->text() << F()->LabelKrokSumme->text()
              << F()->SpinEdit->text() << QString::number(F()->GroupBox->isVisible())
              << QString::number(F()->ZahlenPanel->isVisible())
              << QString::number(F()->StringGrid->Row()) << QString::number(F()->StringGrid->TopRow());
            return b;
        };
        QTest::mouseClick(F()->NeuButton, Qt::LeftButton);
        const QStringList einmal = bild();
        QTest::mouseClick(F()->NeuButton, Qt::LeftButton);
        QCOMPARE(bild(), einmal);
    }

    void clickOnANumberThatEndsTheRulesWindowsTurnMakesNoMove() {
        Starte(QStringLiteral("14"));
        F()->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        // The press reaches the number button, the main window becomes active
        // (a new game hides the panel), then the button is released.
        QPushButton* fuenf = F()->Button(5);
        // Press and release are sent separately so that the activation, and with it the new game,
        // falls between them as it does for a player.
        QTest::mousePress(fuenf, Qt::LeftButton);
        Aktiviere(F());
        QTest::mouseRelease(fuenf, Qt::LeftButton);
        QCOMPARE(F()->SpielStand().ZugNummer(), 0);
        QVERIFY(LogLeer());
        QVERIFY(F()->GroupBox->isVisible());
        // Leaves the next test with the main window alone.
        Regeln->hide();
    }

    // The clicked number button gave the focus up; back from another
    // program, no control has it until the player clicks one.
    void backFromAnotherProgramNoControlHasTheFocus() {
        Starte(QStringLiteral("14"));
        Klicke(12);
        QWidget fremd; // stands for another program's window
        fremd.show();
        Aktiviere(&fremd);
        Aktiviere(F());
        // Coming back from another program keeps the game, where coming back from the rules window
        // starts a new one.
        QCOMPARE(F()->SpielStand().ZugNummer(), 1);
        QCOMPARE(F()->StringGrid->Cells(1, 1), QStringLiteral("     12"));
        QVERIFY(F()->ZahlenPanel->isVisible());
        // Here Qt names the form itself as the focus widget, where right after a move it names
        // none; in both cases no control has the focus.
        QCOMPARE(QApplication::focusWidget(), F());
    }

    void ascendingFiftyFillsTheLogAndEndsWithRowFiftyInSight() {
        Starte(QStringLiteral("50"));
        GeleseneNachricht n;
        // In ascending order a number's divisors are all gone before it is clicked, so each goes
        // to the crocodile: 50 * 51 / 2 = 1275, and the player keeps 0. Just the last click's
        // result is kept, the one that must show the message.
        for (int k = 1; k <= 50; ++k)
            n = Klicke(k);
        QVERIFY(n.gezeigt);
        PruefeSpielbild();
        // With row 50 at the bottom, ten visible rows, for example, would be 41 to 50, and 51 - 10
        // = 41.
        QCOMPARE(F()->StringGrid->TopRow(), 51 - F()->StringGrid->VisibleRowCount());
        QCOMPARE(F()->LabelKrokSumme->text(), QStringLiteral("1275"));
        QCOMPARE(F()->LabelSpielerSumme->text(), QStringLiteral("0"));
    }

    // A click counts only from the button of its number.
    void aSenderThatIsNoNumberButtonDoesNothing() {
        Starte(QStringLiteral("14"));
        F()->Button1Click(F()->NeuButton);
        F()->Button1Click(nullptr);
        QObject fremd;
        // An object that merely carries a Tag with a valid number must not count as that number's
        // button.
        fremd.setProperty("Tag", 3);
        F()->Button1Click(&fremd);
        QCOMPARE(F()->SpielStand().ZugNummer(), 0);
        QVERIFY(LogLeer());
    }
};

// The main function creates Form1 and Regeln before the test object, so the tests can use both
// from the first one on.
KROK_WINDOW_TEST_MAIN(SpielTest)

#include "spiel_test.moc"
