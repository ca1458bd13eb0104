// The rules window: its text, its look, and how it comes and goes beside the main window.
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include "KrokIcon.h"
#include "UKrok.h"
#include "URegeln.h"
#include "fenster_test.h"
#include "tapplication.h"
#include "tfocusrecord.h"

namespace {

const QString kRegeln = QStringLiteral(
    "Spielregeln f\u00fcr den Wettkampf gegen den Rechenkrok:\n"
    "\n"
    "1. Alle nat\u00fcrlichen Zahlen von 1 bis zur gew\u00e4hlten Endzahl \n"
    "m\u00fcssen verbraucht werden.\n"
    "\n"
    "2. Zuerst w\u00e4hlt man aus der Liste der noch nicht verbrauchten \n"
    "Zahlen eine Zahl aus und klickt auf diese. Der Rechenkrok \n"
    "bekommt dann alle \u00fcbrigen noch vorhandenen Teiler dieser \n"
    "Zahl.\n"
    "\n"
    "Aber: Der Rechenkrok darf nie ganz leer ausgehen.\n"
    "\n"
    "3. Die Summe der vom Spieler ausgew\u00e4hlten Zahlen soll \n"
    "m\u00f6glichst hoch sein.\n"
    "\n");

} // namespace

class RegelnTest : public QObject {
    Q_OBJECT

private:
    static void Aktiviere(QWidget* w) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }

    // A game of 14 numbers with one move made.
    static void SpielLaeuft() {
        Form1->NeuButton->click();
        Form1->SpinEdit->setText(QStringLiteral("14"));
        Form1->OkButton->click();
        Form1->Button(12)->click();
        QCOMPARE(Form1->SpielStand().ZugNummer(), 1);
    }

    static bool NeuesSpielBegonnen() {
        return Form1->SpielStand().ZugNummer() == 0 && Form1->GroupBox->isVisible() &&
               Form1->StringGrid->Cells(1, 1).isEmpty() &&
               Form1->LabelSpielerSumme->text() == QLatin1String("0");
    }

    static int Zeilen() {
        int n = 0;
        for (QTextBlock b = Regeln->Memo->document()->begin(); b.isValid(); b = b.next())
            n += b.layout()->lineCount();
        return n;
    }

private slots:
    void initTestCase() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }

    // The offscreen platform reports a window's state and activation
    // later than the program asks for them: what is still on its way
    // arrives before the next test.
    void cleanup() { QCoreApplication::processEvents(); }

    // First, before the window was ever shown.
    void createdHiddenWithItsTextAndSettings() {
        QVERIFY(!Regeln->isVisible());
        QCOMPARE(Regeln->windowTitle(), QStringLiteral(" Regeln"));
        QCOMPARE(Regeln->Width(), 432);
        QCOMPARE(Regeln->Height(), 282);
        QCOMPARE(Regeln->Memo->toPlainText(), kRegeln);
        QCOMPARE(Regeln->font().pixelSize(), 13);
        QCOMPARE(Regeln->Memo->font().pixelSize(), 13);
        QVERIFY(Regeln->Memo->isReadOnly());
        QCOMPARE(Regeln->Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(Regeln->Memo->textCursor().position(), kRegeln.size());
        QCOMPARE(Regeln->windowIcon().pixmap(32).toImage(), KrokIcon().pixmap(32).toImage());
        QVERIFY(Regeln->minimumSize().isEmpty() || Regeln->minimumSize() == QSize(0, 0));
    }

    void firstShowingIsCentredAndFocusesTheText() {
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        const QRect screen = Form1->screen()->geometry();
        QCOMPARE(Regeln->Left(), (screen.width() - 432) / 2);
        QCOMPARE(Regeln->Top(), (screen.height() - 282) / 2);
        QCOMPARE(Regeln->Memo->geometry(), Regeln->rect());
        QCOMPARE(QApplication::focusWidget(), Regeln->Memo);
        QVERIFY(!Regeln->Memo->verticalScrollBar()->isVisible());
        QVERIFY(!Regeln->Memo->horizontalScrollBar()->isVisible());
    }

    void typingAndPastingChangeNothingButSelectingAndCopyingWork() {
        Aktiviere(Regeln);
        Regeln->Memo->setFocus();
        QTest::keyClicks(Regeln->Memo, QStringLiteral("abc"));
        QTest::keyClick(Regeln->Memo, Qt::Key_Backspace);
        QTest::keyClick(Regeln->Memo, Qt::Key_Return);
        QApplication::clipboard()->setText(QStringLiteral("eingefügt"));
        QTest::keyClick(Regeln->Memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(Regeln->Memo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(Regeln->Memo->toPlainText(), kRegeln);

        QTest::keyClick(Regeln->Memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Regeln->Memo, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), kRegeln);
        // The caret keys move the caret through the text.
        QTest::keyClick(Regeln->Memo, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(Regeln->Memo->textCursor().position(), 0);
        QTest::keyClick(Regeln->Memo, Qt::Key_Down);
        QVERIFY(Regeln->Memo->textCursor().position() > 0);
    }

    void resizingReflowsTheTextAndNeverShowsScrollBars() {
        Regeln->SetWidth(432);
        Regeln->SetHeight(282);
        QCoreApplication::processEvents();
        const int breit = Zeilen();
        Regeln->SetWidth(180);
        Regeln->SetHeight(90);
        QCoreApplication::processEvents();
        QCOMPARE(Regeln->Memo->geometry(), Regeln->rect());
        QTRY_VERIFY(Zeilen() > breit);
        QVERIFY(!Regeln->Memo->verticalScrollBar()->isVisible());
        QVERIFY(!Regeln->Memo->horizontalScrollBar()->isVisible());
        Regeln->SetWidth(432);
        Regeln->SetHeight(282);
        QCoreApplication::processEvents();
    }

    void closingHidesAndTheNextShowingComesBackWhereItWas() {
        Aktiviere(Regeln);
        Regeln->SetLeftTop(40, 50);
        Regeln->SetWidth(400);
        QCoreApplication::processEvents();
        Regeln->close();
        QVERIFY(!Regeln->isVisible());
        // Windows calls the main window active at once; the program hears of
        // it, and hands the activation over, with the next events.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        QCOMPARE(Regeln->Left(), 40);
        QCOMPARE(Regeln->Top(), 50);
        QCOMPARE(Regeln->Width(), 400);
        QCOMPARE(Regeln->Memo->toPlainText(), kRegeln);
        Regeln->SetWidth(432);
    }

    // Window managers remember a window by its id: the rules window keeps
    // its native window over closing and showing again.
    void closingKeepsTheNativeWindow_data() {
        QTest::addColumn<bool>("schliessfeld");
        QTest::newRow("the close box") << true;
        QTest::newRow("close()") << false;
    }
    void closingKeepsTheNativeWindow() {
        QFETCH(bool, schliessfeld);
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        const WId id = Regeln->winId();
        if (schliessfeld)
            Regeln->windowHandle()->close(); // as the window system asks it
        else
            Regeln->close();
        QVERIFY(!Regeln->isVisible());
        QVERIFY(Regeln->windowHandle() && Regeln->windowHandle()->handle());
        QCOMPARE(Regeln->winId(), id);
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln));
        QCOMPARE(Regeln->winId(), id);
    }

    void rulesButtonBringsTheWindowFromBehindWithItsCaret() {
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        QTextCursor c = Regeln->Memo->textCursor();
        c.setPosition(10);
        Regeln->Memo->setTextCursor(c);
        Aktiviere(Form1);
        Form1->raise();
        QVERIFY(!Regeln->isActiveWindow());
        QTest::mouseClick(Form1->HilfeButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        QCOMPARE(Regeln->Memo->textCursor().position(), 10);
        QCOMPARE(QApplication::focusWidget(), Regeln->Memo);
    }

    void rulesButtonWhileTheRulesAreActiveStartsANewGameFirst() {
        SpielLaeuft();
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        QCOMPARE(Form1->SpielStand().ZugNummer(), 1);
        // The click into the main window activates it before it reaches the button.
        Aktiviere(Form1);
        QVERIFY(NeuesSpielBegonnen());
        QTest::mouseClick(Form1->HilfeButton, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
    }

    void closingTheActiveRulesWindowHandsOverAndStartsANewGame() {
        Aktiviere(Form1);
        SpielLaeuft();
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowActive(Regeln));
        Regeln->close();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QVERIFY(NeuesSpielBegonnen());
    }

    void minimisingTheMainWindowTakesTheRulesWindowAlong() {
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln));
        Form1->showMinimized();
        QTRY_VERIFY(!Regeln->isVisible());
        Form1->showNormal();
        QTRY_VERIFY(Regeln->isVisible());
        QCOMPARE(Form1->Height(), 387);
    }

    // Minimised on its own while the main window was active, the rules
    // window stays minimised at a click on "Regeln" but becomes the window
    // the user has: the next click into the main window is a return.
    void aMinimisedRulesWindowStaysMinimisedAndBecomesTheActiveOne() {
        QTest::mouseClick(Form1->SummenPanel, Qt::LeftButton, {}, QPoint(150, 12));
        Aktiviere(Form1);
        QVERIFY(Regeln->isVisible());
        Regeln->showMinimized();
        QTRY_VERIFY(Regeln->isMinimized());
        SpielLaeuft();
        QCOMPARE(TFocusRecord::Of().Recorded(), Form1);
        QTest::mouseClick(Form1->HilfeButton, Qt::LeftButton);
        QVERIFY(Regeln->isMinimized());
        QVERIFY(Regeln->isVisible());
        QCOMPARE(TFocusRecord::Of().Recorded(), Regeln);
        QCOMPARE(Form1->SpielStand().ZugNummer(), 1);
        QTest::mouseClick(Form1->SummenPanel, Qt::LeftButton, {}, QPoint(150, 12));
        QVERIFY(NeuesSpielBegonnen());
        Regeln->showNormal();
        Regeln->hide();
    }
};

KROK_WINDOW_TEST_MAIN(RegelnTest)

#include "regeln_test.moc"
