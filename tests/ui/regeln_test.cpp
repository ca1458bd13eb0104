// The rules window: its text, its look, and how it comes and goes beside the main window.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "KrokIcon.h"
#include "windowing/native/nativewindow.h"
#include "UKrok.h"
#include "URegeln.h"
#include "aktivierung_faelle.h"
#include "bedienung.h"
#include "entwurf.h"
#include "fenster_test.h"
#include "spiel_bedienen.h"
#include "forms/tapplication.h"
#include "windowing/tfocusrecord.h"
#include "forms/tmessage.h"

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

// The offscreen platform's test events, as a player's mouse and keyboard.
class TTestBedienung : public TBedienung {
public:
    void Klicke(QWidget* widget) override { QTest::mouseClick(widget, Qt::LeftButton); }
    void Tippe(const QString& text) override {
        QWidget* feld = QApplication::focusWidget();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, text);
    }
    bool Warte(const std::function<bool()>& bedingung) override { return QTest::qWaitFor(bedingung); }
    void Aktiviere(QWidget* fenster) override { ::Aktiviere(fenster); }
};

class RegelnTest : public QObject {
    Q_OBJECT

private:
    // A window's minimise box: the command it sends the window, where the
    // window system has commands (Windows).
    static void MinimiseBox(QWidget* w) {
#ifdef Q_OS_WIN
        SendMessageW(reinterpret_cast<HWND>(w->winId()), WM_SYSCOMMAND, SC_MINIMIZE, 0);
#else
        w->showMinimized();
#endif
    }

    // A click into the main window on no control that a click changes.
    static void KlickInsHauptfenster() {
        QTest::mouseClick(Form1->SummenPanel, Qt::LeftButton, {}, QPoint(150, 12));
    }

    // The text's lines as wrapped at the window's width. The text field
    // lays out only the paragraphs in view; asking for a paragraph's
    // bounds lays it out.
    static int Zeilen() {
        int n = 0;
        QTextDocument* text = Regeln->Memo->document();
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next()) {
            text->documentLayout()->blockBoundingRect(b);
            n += b.layout()->lineCount();
        }
        return n;
    }

private slots:
    void initTestCase() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        PruefeTextmassstab(Form1);
    }

    // The offscreen platform reports a window's state and activation
    // later than the program asks for them: what is still on its way
    // arrives before the next test.
    void cleanup() { QCoreApplication::processEvents(); }

    // First, before the window was ever shown.
    void createdHiddenWithItsTextAndSettings() {
        QVERIFY(!Regeln->isVisible());
        QCOMPARE(Regeln->windowTitle(), QStringLiteral(" Regeln"));
        QCOMPARE(Regeln->Width(), entwurf::kRegelfenster.width());
        QCOMPARE(Regeln->Height(), entwurf::kRegelfenster.height());
        QCOMPARE(Regeln->Memo->toPlainText(), kRegeln);
        QCOMPARE(Regeln->font().pixelSize(), 13);
        QCOMPARE(Regeln->Memo->font().pixelSize(), 13);
        // Drawn in the scalable face that stands in for the design's bitmap face.
        const QString face = QFontInfo(Regeln->Memo->font()).family();
        QCOMPARE(face, TApplication::FontFace(QStringLiteral("System")));
        QVERIFY2(QFontDatabase::isSmoothlyScalable(face), qPrintable(face));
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
        QCOMPARE(Regeln->Left(), (screen.width() - entwurf::kRegelfenster.width()) / 2);
        QCOMPARE(Regeln->Top(), (screen.height() - entwurf::kRegelfenster.height()) / 2);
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
        Regeln->SetWidth(entwurf::kRegelfenster.width());
        Regeln->SetHeight(entwurf::kRegelfenster.height());
        QCoreApplication::processEvents();
        const int breit = Zeilen();
        Regeln->SetWidth(180);
        Regeln->SetHeight(90);
        QCoreApplication::processEvents();
        QCOMPARE(Regeln->Memo->geometry(), Regeln->rect());
        QTRY_VERIFY(Zeilen() > breit);
        QVERIFY(!Regeln->Memo->verticalScrollBar()->isVisible());
        QVERIFY(!Regeln->Memo->horizontalScrollBar()->isVisible());
        Regeln->SetWidth(entwurf::kRegelfenster.width());
        Regeln->SetHeight(entwurf::kRegelfenster.height());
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
        Regeln->SetWidth(entwurf::kRegelfenster.width());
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

    void minimisingTheMainWindowTakesTheRulesWindowAlong() {
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln));
        Form1->showMinimized();
        QTRY_VERIFY(!Regeln->isVisible());
        Form1->showNormal();
        QTRY_VERIFY(Regeln->isVisible());
        QCOMPARE(Form1->Height(), entwurf::kHauptfenster.height());
    }

    // Where the window system gives a program's task-bar entry to a window
    // of the program's own (Windows), the application object's window, of
    // zero size, carries the title and the program icon and owns that one
    // entry; both forms are owned windows with no entry of their own.
    void theApplicationWindowOwnsTheOneTaskBarEntry() {
        QWindow* programm = native::System().ApplicationWindow();
        if (!programm)
            QSKIP("no application window here: the window system gives each form an entry of its own");
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln));
        QCOMPARE(programm->title(), QApplication::applicationName());
        QVERIFY(!programm->icon().isNull());
        QVERIFY(programm->isVisible());
        QCOMPARE(programm->geometry().size(), QSize(0, 0));
        QVERIFY(native::System().OwnedByApplicationWindow(Form1));
        QVERIFY(native::System().OwnedByApplicationWindow(Regeln));
        Regeln->close();
    }

    // The program minimised and restored through its one task-bar entry, the
    // rules window open beside the main window, in the orders Windows has
    // (Win+M minimises the rules window first, or the program by the main
    // window's minimise box first), then the user's next click into the
    // main window: the game is kept, unless the rules window was the window
    // the user had last (the activation rule).
    void minimisingThroughTheTaskBarEntryKeepsTheGame_data() {
        QTest::addColumn<bool>("regelnZuerst");
        QTest::addColumn<bool>("regelnAktiv");
        QTest::addColumn<bool>("neuesSpiel");
        QTest::newRow("Win+M: the rules window minimised first, then the program") << true << false << false;
        QTest::newRow("the main window's minimise box, the rules window behind it") << false << false << false;
        QTest::newRow("the program minimised while the rules window was active") << false << true << true;
    }
    void minimisingThroughTheTaskBarEntryKeepsTheGame() {
        QFETCH(bool, regelnZuerst);
        QFETCH(bool, regelnAktiv);
        QFETCH(bool, neuesSpiel);
        // Elsewhere the main window's own entry minimises and restores the
        // program, from outside in the real-desktop tier.
        if (!native::System().ApplicationWindow())
            QSKIP("no application window here: the main window's entry is the program's");
        auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
        QVERIFY(app);
        if (Regeln->isMinimized())
            Regeln->showNormal();
        Form1->HilfeButton->click();
        QVERIFY(QTest::qWaitForWindowExposed(Regeln));
        Regeln->SetLeftTop(0, 0);
        KlickInsHauptfenster();
        Aktiviere(Form1);
        TTestBedienung bedienung;
        spiel::SpielLaeuft(bedienung);
        if (regelnAktiv)
            Aktiviere(Regeln);
        if (regelnZuerst) {
            Regeln->showMinimized();
            QTRY_VERIFY(Regeln->isMinimized());
            app->Minimize();
        } else {
            MinimiseBox(Form1);
        }
        // Windows hides the forms the minimised window owns.
        QTRY_VERIFY(native::System().ApplicationWindow()->windowState() & Qt::WindowMinimized);
        QTRY_VERIFY(!Form1->windowHandle()->isExposed());
        app->Restore();
        QTRY_VERIFY(!Form1->isMinimized() && Form1->windowHandle()->isExposed());
        QCOMPARE(Regeln->isMinimized(), regelnZuerst);
        QCOMPARE(Form1->Height(), entwurf::kHauptfenster.height());
        QVERIFY(QTest::qWaitForWindowActive(regelnAktiv ? static_cast<QWidget*>(Regeln) : Form1));
        // The user's next click, on number 14. Where the main window is not
        // the active one, the press activates it before the click takes effect.
        if (regelnAktiv) {
            QTest::mousePress(Form1->Button(14), Qt::LeftButton);
            Aktiviere(Form1);
            QTest::mouseRelease(Form1->Button(14), Qt::LeftButton);
        } else {
            QTest::mouseClick(Form1->Button(14), Qt::LeftButton);
        }
        if (neuesSpiel) {
            QVERIFY(spiel::NeuesSpielBegonnen());
        } else {
            QCOMPARE(Form1->SpielStand().ZugNummer(), 2);
            QCOMPARE(Form1->StringGrid->Cells(1, 2), QStringLiteral("     14"));
        }
        if (Regeln->isMinimized())
            Regeln->showNormal();
        Regeln->close();
    }

    // The activation rule's cases on the program's windows.
    void activationRuleCases_data() { aktivierung::AlsDaten(); }
    void activationRuleCases() {
        using aktivierung::Schritt;
        QFETCH(QList<Schritt>, schritte);
        QFETCH(bool, neuesSpiel);
        // On the active main window, the rules window hidden.
        if (Regeln->isMinimized())
            Regeln->showNormal();
        Regeln->hide();
        KlickInsHauptfenster();
        Aktiviere(Form1);
        TTestBedienung bedienung;
        for (const Schritt s : schritte) {
            // What the window system still has to report arrives first.
            QCoreApplication::processEvents();
            switch (s) {
            case Schritt::SpielStarten:
                spiel::SpielLaeuft(bedienung);
                break;
            case Schritt::RegelnKnopf: {
                const bool minimiert = Regeln->isMinimized();
                // The press activates the main window, if it was not, before
                // the click takes effect.
                QTest::mousePress(Form1->HilfeButton, Qt::LeftButton);
                Aktiviere(Form1);
                QTest::mouseRelease(Form1->HilfeButton, Qt::LeftButton);
                if (minimiert) {
                    QVERIFY(Regeln->isMinimized());
                    QVERIFY(Regeln->isVisible());
                    QCOMPARE(TFocusRecord::Of().Recorded(), Regeln);
                } else {
                    QVERIFY(QTest::qWaitForWindowActive(Regeln));
                }
                break;
            }
            case Schritt::KlickInsHauptfenster:
                KlickInsHauptfenster();
                Aktiviere(Form1);
                break;
            case Schritt::RegelnSchliessen:
                Regeln->windowHandle()->close(); // as the close box does
                QVERIFY(!Regeln->isVisible());
                QVERIFY(QTest::qWaitForWindowActive(Form1));
                break;
            case Schritt::RegelnMinimieren:
                Regeln->showMinimized();
                QTRY_VERIFY(Regeln->isMinimized());
                break;
            case Schritt::AnderesProgramm:
                fremd_.show();
                Aktiviere(&fremd_);
                break;
            case Schritt::ZurueckZumHauptfenster:
                Aktiviere(Form1);
                break;
            case Schritt::Nachricht: {
                bool offen = false;
                QTimer::singleShot(0, [&offen] {
                    if (QWidget* m = QApplication::activeModalWidget()) {
                        offen = true;
                        QTest::keyClick(m, Qt::Key_Return);
                    }
                });
                MessageDlgPos(Form1, QStringLiteral("Nachricht"), -1, -1);
                QVERIFY(offen);
                QVERIFY(QTest::qWaitForWindowActive(Form1));
                break;
            }
            }
            if (QTest::currentTestFailed())
                return;
        }
        if (neuesSpiel)
            QVERIFY(spiel::NeuesSpielBegonnen());
        else
            QVERIFY(spiel::SpielUnveraendert());
    }

private:
    QWidget fremd_; // stands for another program's window
};

KROK_WINDOW_TEST_MAIN(RegelnTest)

#include "regeln_test.moc"
