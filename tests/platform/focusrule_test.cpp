// The activation rule against scripted window managers: each row is an order of events seen on a real desktop.
#include <QMap>
#include <QTest>
#include <utility>
#include <vector>

#include "windowing/rules/focusrule.h"

namespace {

// The program's windows in a script: M the main window, R the rules window,
// N a modal message.
struct Fenster {
    char name;
};
const Fenster kM{'M'}, kR{'R'}, kN{'N'};

FocusRule::Window Von(QChar c) {
    switch (c.toLatin1()) {
    case 'M':
        return &kM;
    case 'R':
        return &kR;
    case 'N':
        return &kN;
    default:
        return nullptr;
    }
}

QChar Name(FocusRule::Window w) { return w ? QChar(static_cast<const Fenster*>(w)->name) : QChar('-'); }

// A scripted window manager and user, and the program's Qt side that tells
// the rule what happens and carries out what it asks. The script is a list
// of steps, one per event as the program hears of it:
//   focus M|R|N|P|-  the window system gives the focus to that window
//                    (P: a popup of the program, no form; -: another program)
//   press M|R        the user's click reaches that window (the focus stays where it is)
//   key              the user's key reaches the window that has the focus
//   minimise         the window system minimises the program
//   restore [M R]    ... and restores it; the forms named are shown again
//                    and stay off the screen until they are exposed
//   expose M|R       a form shown again is on the screen
//   gone M|R         the window system has taken that window off the
//                    screen, and the program has not heard of it yet
//   answer           the window manager has dealt with everything told it
//   maximise         the window system maximises or restores a form
//   close            the user closes the rules window
//   iconify R        the window system minimises the rules window on its own
//   showmin R        at the user's request the program activates the rules
//                    window, which is minimised and stays so
//   modal, endmodal  a modal message opens (recorded) and closes
// Returns the windows whose activation fired, in order, the record, what
// the program asked of the window system ("activate M", a hand-back once
// the manager is through; "ask" for the question whether it is through), whether it is still restoring
// at the end, and whether it is still the window system's turn.
struct Ablauf {
    QString gefeuert;
    QChar aufgezeichnet;
    QString verlangt;
    bool stelltWiederHer = false;
    bool fensterSystemAmZug = false;
};

Ablauf Spiele(const QString& skript) {
    FocusRule rule;
    rule.SetMainForm(&kM);
    Ablauf a;
    QStringList verlangt;
    FocusRule::Window fokus = nullptr;
    bool programmHatFokus = false;
    FocusRule::Window vorModal = nullptr;
    QList<FocusRule::Window> eigensMinimiert; // minimised on their own
    QList<FocusRule::Window> unterwegs;       // shown again, not on the screen yet
    QList<FocusRule::Window> weg;             // shown, but off the screen
    // What waits for the manager to be through: a question (by request) or
    // a hand-back (-1).
    QList<int> fragen;
    // The activation requests sent, and the focus changes in doubt,
    // answered with the next "answer".
    QList<int> gesendet;
    QList<int> zweifel;
    const auto aktiviere = [&](FocusRule::Window w) {
        verlangt << QStringLiteral("activate ") + Name(w);
        gesendet << rule.ActivationSent(w);
    };
    const auto feuere = [&a](FocusRule::Window w) {
        if (w)
            a.gefeuert += Name(w);
    };
    const auto schrittWiederHer = [&] {
        FocusRule::RestoreView view;
        view.nothingToReturnTo = !rule.Recorded() || eigensMinimiert.contains(rule.Recorded());
        view.programHasFocus = programmHatFokus;
        view.focused = fokus;
        for (FocusRule::Window w : rule.ShownAgain())
            if (unterwegs.contains(w) && !eigensMinimiert.contains(w))
                view.shownAgainOnTheirWay = true;
        switch (rule.RestoreStep(view)) {
        case FocusRule::RestoreRequest::None:
            break;
        case FocusRule::RestoreRequest::HandBackOnceThrough:
            fragen << -1;
            break;
        case FocusRule::RestoreRequest::AskManagerCaughtUp:
            verlangt << QStringLiteral("ask");
            fragen << rule.Request();
            break;
        }
    };
    for (const QString& schritt : skript.split(QStringLiteral(", "))) {
        const QStringList t = schritt.split(QLatin1Char(' '));
        const QString was = t.value(0);
        const FocusRule::Window wer = t.size() > 1 ? Von(t[1].at(0)) : nullptr;
        if (was == QLatin1String("focus")) {
            fokus = wer;
            programmHatFokus = t.value(1) != QLatin1String("-");
            if (!programmHatFokus) {
                rule.FocusLeftProgram();
                continue;
            }
            eigensMinimiert.removeAll(wer);
            weg.removeAll(wer);
            if (rule.ActivationOvertaken(wer)) {
                zweifel << rule.Doubt();
                continue;
            }
            feuere(rule.FocusEntered(wer, [&weg](FocusRule::Window w) { return weg.contains(w); }));
            if (wer && rule.Restoring())
                schrittWiederHer();
        } else if (was == QLatin1String("press")) {
            feuere(rule.Input(wer, fokus));
        } else if (was == QLatin1String("key")) {
            feuere(rule.Input(fokus, fokus));
        } else if (was == QLatin1String("minimise")) {
            weg << &kM;
            rule.ProgramMinimised();
        } else if (was == QLatin1String("restore")) {
            std::vector<FocusRule::Window> wieder;
            unterwegs.clear();
            for (qsizetype i = 1; i < t.size(); ++i) {
                wieder.push_back(Von(t[i].at(0)));
                unterwegs << Von(t[i].at(0));
            }
            weg.removeAll(&kM);
            if (unterwegs.contains(&kM))
                weg << &kM;
            // The main form is the one the window system restores; the
            // others come back as they are shown again.
            if (rule.ProgramRestored(wieder, eigensMinimiert.contains(rule.Recorded()),
                                     rule.Recorded() != &kM && unterwegs.contains(rule.Recorded())))
                aktiviere(rule.Recorded());
        } else if (was == QLatin1String("expose")) {
            unterwegs.removeAll(wer);
            weg.removeAll(wer);
            schrittWiederHer();
        } else if (was == QLatin1String("gone")) {
            weg << wer;
        } else if (was == QLatin1String("answer")) {
            const QList<int> beantwortet = std::exchange(fragen, {});
            for (int aktivierung : std::exchange(gesendet, {}))
                rule.ManagerThroughActivation(aktivierung);
            for (int frage : std::exchange(zweifel, {}))
                if (rule.FocusWasTheManagers(frage))
                    verlangt << QStringLiteral("activate ") + Name(rule.Recorded());
            for (int anfrage : beantwortet) {
                if (anfrage < 0) {
                    if (rule.HandBackDue())
                        aktiviere(rule.Recorded());
                    continue;
                }
                rule.ManagerCaughtUp(anfrage);
                schrittWiederHer();
            }
        } else if (was == QLatin1String("maximise")) {
            rule.WindowSystemActed();
        } else if (was == QLatin1String("iconify")) {
            eigensMinimiert << wer;
            rule.WindowSystemActed();
        } else if (was == QLatin1String("showmin")) {
            feuere(rule.ActivatedMinimised(wer));
        } else if (was == QLatin1String("close")) {
            rule.Closed();
        } else if (was == QLatin1String("modal")) {
            vorModal = rule.BeginModal(&kN);
        } else if (was == QLatin1String("endmodal")) {
            rule.EndModal(vorModal);
        } else {
            qFatal("unknown step %s", qPrintable(schritt));
        }
    }
    a.aufgezeichnet = Name(rule.Recorded());
    a.verlangt = verlangt.join(QStringLiteral(", "));
    a.stelltWiederHer = rule.Restoring();
    a.fensterSystemAmZug = rule.WindowSystemActing();
    return a;
}

} // namespace

class FocusRuleTest : public QObject {
    Q_OBJECT

private slots:
    // "M" first is the start; every later "M" is a new game.
    void scriptedWindowManagers_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("gefeuert");
        QTest::addColumn<QChar>("aufgezeichnet");

        // Start-up.
        QTest::newRow("start: the first focus is the first activation")
            << "focus M" << "M" << QChar('M');
        QTest::newRow("no window manager: the first input is the first activation")
            << "press M, press M" << "M" << QChar('M');
        QTest::newRow("started minimised: the first restore is the first activation")
            << "minimise, restore, focus M" << "M" << QChar('M');

        // The user's returns from the rules window.
        QTest::newRow("click into the main window, the focus after the press")
            << "focus M, focus R, press M, focus M" << "MRM" << QChar('M');
        QTest::newRow("click into the main window, the focus before the press")
            << "focus M, focus R, focus M, press M" << "MRM" << QChar('M');
        QTest::newRow("the rules window closed by the user")
            << "focus M, focus R, close, focus M" << "MRM" << QChar('M');
        QTest::newRow("another program and back keeps the game")
            << "focus M, press M, focus -, focus M, press M" << "M" << QChar('M');
        QTest::newRow("rules, another program, rules: no return")
            << "focus M, focus R, focus -, focus R" << "MR" << QChar('R');
        QTest::newRow("a modal message closed: no activation")
            << "focus M, modal, focus N, endmodal, focus M" << "M" << QChar('M');

        // Minimise and restore, the main window had last.
        QTest::newRow("openbox: restored as it was, the next click makes a move")
            << "focus M, press M, minimise, focus -, restore, focus M, press M" << "M" << QChar('M');
        QTest::newRow("fluxbox: the focus handed to the rules window after the restore, the user clicks the main window")
            << "focus M, press M, minimise, focus -, restore, focus M, focus R, press M, focus M" << "M"
            << QChar('M');
        QTest::newRow("fluxbox, busy: the rules window focused long after the restore, twice")
            << "focus M, press M, minimise, focus -, restore, focus M, focus R, focus M, focus R, press M, focus M"
            << "M" << QChar('M');
        QTest::newRow("xfwm4: the rules window focused at the restore, the main window never")
            << "focus M, press M, minimise, focus -, restore, focus R, press M, focus M" << "M" << QChar('M');
        QTest::newRow("minimise: the manager hands the focus to the rules window before it goes")
            << "focus M, press M, minimise, focus R, focus -, restore, focus R, focus M, press M" << "M"
            << QChar('M');
        QTest::newRow("after the restore the user types into the rules window the manager focused")
            << "focus M, press M, minimise, restore, focus R, key, press M, focus M" << "MRM" << QChar('M');
        QTest::newRow("after the restore the user clicks into the rules window")
            << "focus M, press M, minimise, restore, focus R, press R, press M, focus M" << "MRM" << QChar('M');

        // Minimise and restore, the rules window had last.
        QTest::newRow("rules window had last: the user's click into the main window after the restore")
            << "focus M, focus R, minimise, restore, focus M, focus R, press M, focus M" << "MRM" << QChar('M');
        QTest::newRow("rules window had last: the manager leaves the focus on the main window, the user clicks there")
            << "focus M, focus R, minimise, restore, focus M, press M" << "MRM" << QChar('M');
        QTest::newRow("rules window had last: the manager focuses the main window, nobody acts")
            << "focus M, focus R, minimise, restore, focus M" << "MR" << QChar('R');
        QTest::newRow("rules window had last: closed after the restore")
            << "focus M, focus R, minimise, restore, focus R, close, focus M" << "MRM" << QChar('M');
        QTest::newRow("rules window had last: another program and back to the main window")
            << "focus M, focus R, minimise, restore, focus M, focus -, focus M" << "MRM" << QChar('M');

        // The rules window minimised on its own, and "Regeln" clicked: it
        // stays minimised and is the window the user has.
        QTest::newRow("rules window minimised while active: the click on \"Regeln\" returns, then activates it")
            << "focus M, focus R, iconify R, focus M, press M, showmin R, press M" << "MRMRM" << QChar('M');
        QTest::newRow("rules window minimised behind the main window: \"Regeln\", then a click into the main window")
            << "focus M, focus R, focus M, iconify R, press M, showmin R, press M" << "MRMRM" << QChar('M');
        QTest::newRow("rules window minimised, \"Regeln\", nobody acts: it stays recorded")
            << "focus M, focus R, focus M, iconify R, press M, showmin R" << "MRMR" << QChar('R');
        QTest::newRow("rules window minimised, \"Regeln\", another program and back to the main window")
            << "focus M, focus R, focus M, iconify R, press M, showmin R, focus -, focus M" << "MRMRM" << QChar('M');
        QTest::newRow("rules window minimised, \"Regeln\", then the main window's caption clicked")
            << "focus M, focus R, focus M, iconify R, showmin R, focus M" << "MRMRM" << QChar('M');
        QTest::newRow("rules window minimised, \"Regeln\" by the keyboard, then a key in the main window")
            << "focus M, focus R, focus M, iconify R, key, showmin R, key" << "MRMRM" << QChar('M');

        // Windows minimises every window one by one (Win+M, or a shake of
        // another window), in either order, and restores them one by one.
        QTest::newRow("Win+M: the rules window minimised first, then the main window; restored from the task bar")
            << "focus M, press M, iconify R, focus M, minimise, focus -, restore, focus R, focus M, press M" << "M"
            << QChar('M');
        QTest::newRow("Win+M: the main window minimised first, the rules window after it")
            << "focus M, focus R, press R, minimise, iconify R, focus -, restore, focus M, focus R, press R" << "MR"
            << QChar('R');
        QTest::newRow("a shake of the main window minimises the rules window: the next click makes a move")
            << "focus M, press M, iconify R, focus M, press M" << "M" << QChar('M');
        QTest::newRow("a shake of another program's window minimises the program")
            << "focus M, press M, focus -, minimise, restore, focus M, focus R, press M" << "M" << QChar('M');

        // Maximise and restore from maximised.
        QTest::newRow("maximised by the caption, the focus passed around: the game stays")
            << "focus M, press M, maximise, focus R, focus M, press M" << "M" << QChar('M');
        QTest::newRow("maximised while the rules window was had last: the manager's focus is no return")
            << "focus M, focus R, maximise, focus M" << "MR" << QChar('R');
        QTest::newRow("maximised while the rules window was had last: the user's click is one")
            << "focus M, focus R, maximise, focus M, press M" << "MRM" << QChar('M');
        QTest::newRow("the user's input ends the manager's turn, a focus change after it counts")
            << "focus M, press M, maximise, focus M, press M, focus R, focus M" << "MRM" << QChar('M');

        // The window system may take the main window off the screen and
        // hand the focus to another window of the program before the
        // program hears of the minimise: that focus is no return to the
        // other window.
        QTest::newRow("the main window gone, the focus to the rules window: the program is minimised")
            << "focus M, press M, gone M, focus R, restore, focus M, press M" << "M" << QChar('M');
        QTest::newRow("the main window on the screen, the focus to the rules window: the user's return")
            << "focus M, press M, focus R" << "MR" << QChar('R');
        QTest::newRow("the main window gone, the focus to a popup: minimised, whatever comes after")
            << "focus M, press M, gone M, focus P, expose M, focus R" << "M" << QChar('M');
        QTest::newRow("the main window itself focused while gone: no minimise")
            << "focus M, focus R, gone M, focus M" << "MRM" << QChar('M');
        QTest::newRow("before the first activation nothing is minimised")
            << "gone M, focus R, focus M" << "RM" << QChar('M');
        // So do fluxbox and xfwm4 as they minimise the rules window on its
        // own: that focus is no return to the main window, and the user's
        // click into it after is.
        QTest::newRow("the rules window gone, the focus to the main window: no return")
            << "focus M, focus R, gone R, focus M, iconify R" << "MR" << QChar('R');
        QTest::newRow("the rules window gone, the focus to the main window, then the user's click")
            << "focus M, focus R, gone R, focus M, iconify R, press M" << "MRM" << QChar('M');
        QTest::newRow("the rules window closed by the user, the focus to the main window: a return")
            << "focus M, focus R, close, focus M" << "MRM" << QChar('M');
        QTest::newRow("the rules window on the screen, the focus to the main window: a return")
            << "focus M, focus R, focus M" << "MRM" << QChar('M');
    }

    void scriptedWindowManagers() {
        QFETCH(QString, skript);
        QFETCH(QString, gefeuert);
        QFETCH(QChar, aufgezeichnet);
        const Ablauf a = Spiele(skript);
        QCOMPARE(a.gefeuert, gefeuert);
        QCOMPARE(a.aufgezeichnet, aufgezeichnet);
    }

    // The program restored from its task-bar entry: the form recorded is
    // asked back, a manager that hands the focus elsewhere is overruled a
    // few times, and the restoring ends once the manager is through, or
    // with the user's act. None of it fires an activation.
    void restoringHandsTheFocusBack_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<QString>("gefeuert");
        QTest::addColumn<QString>("verlangt");
        QTest::addColumn<bool>("stelltWiederHer");

        const QString vorher = QStringLiteral("focus M, press M, minimise, focus -, ");
        QTest::newRow("the manager focuses the main window: asked once, through once it has dealt with all")
            << vorher + "restore M R, expose M, expose R, focus M, answer" << "M" << "activate M, ask" << false;
        QTest::newRow("nobody answers the question: the restoring goes on")
            << vorher + "restore M R, expose M, expose R, focus M" << "M" << "activate M, ask" << true;
        QTest::newRow("the focus handed to the rules window after the main window: handed back, asked again")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, focus M, answer, answer" << "M"
            << "activate M, ask, ask, activate M" << false;
        QTest::newRow("the user's click moved the focus to the rules window: no hand-back")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, press R, answer" << "MR"
            << "activate M, ask" << false;
        QTest::newRow("a manager that keeps handing the focus on is overruled three times, no more")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, answer, focus M, focus R, answer, "
                        "focus M, focus R, answer, focus M, focus R, answer"
            << "M" << "activate M, ask, activate M, ask, activate M, ask, activate M, ask" << true;
        QTest::newRow("the focus elsewhere before the main window had it: the request is still on its way")
            << vorher + "restore M R, expose M, expose R, focus R" << "M" << "activate M" << true;
        QTest::newRow("a window shown again still on its way: no question until it is on the screen")
            << vorher + "restore M R, expose M, focus M" << "M" << "activate M" << true;
        QTest::newRow("a window shown again on the screen at last: the question follows")
            << vorher + "restore M R, expose M, focus M, expose R, answer" << "M" << "activate M, ask" << false;
        QTest::newRow("no focus given to the program yet: nothing asked")
            << vorher + "restore M R, expose M, expose R" << "M" << "activate M" << true;
        QTest::newRow("the rules window had last is minimised on its own: nothing asked, the restoring ends")
            << "focus M, focus R, iconify R, minimise, restore M, expose M" << "MR" << "" << false;
        QTest::newRow("the user's click ends the restoring")
            << vorher + "restore M R, expose M, expose R, focus R, press R" << "MR" << "activate M" << false;
        QTest::newRow("another program takes the focus: the restoring ends")
            << vorher + "restore M R, expose M, expose R, focus M, focus -, answer" << "M" << "activate M, ask"
            << false;
        QTest::newRow("minimised again: the restoring ends")
            << vorher + "restore M R, minimise, restore M, expose M, focus M, answer" << "M"
            << "activate M, activate M, ask" << false;
        QTest::newRow("a focus elsewhere before the main window is back on the screen is no minimise")
            << vorher + "restore M R, focus R, expose M, expose R, focus M, answer" << "M" << "activate M, ask"
            << false;
        // A hand-back the manager carries out after the user's click, which
        // the program heard of first: the click stands, and the focus goes
        // back to the form clicked.
        QTest::newRow("the hand-back carried out after the user's click into the rules window: the focus back there")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, answer, press R, focus M, answer" << "MR"
            << "activate M, ask, activate M, activate R" << false;
        QTest::newRow("the user's click into the main window right after: its return, no focus taken back")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, answer, press R, focus M, press M, answer"
            << "MRM" << "activate M, ask, activate M" << false;
        QTest::newRow("the hand-back dealt with before the user's clicks: the main window clicked next is a return")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, answer, answer, press R, focus M, press M"
            << "MRM" << "activate M, ask, activate M" << false;
        QTest::newRow("the user's click into the window handed back to: no return, no request")
            << vorher + "restore M R, expose M, expose R, focus M, focus R, answer, press M, focus M" << "M"
            << "activate M, ask, activate M" << false;
        // The rules window recorded comes back with the program as it is
        // shown again: asked back only once it is on the screen, and only
        // while the user has not acted, so that no request is carried out
        // after the user's click.
        const QString regelnVorher = QStringLiteral("focus M, focus R, press R, minimise, focus -, ");
        QTest::newRow("the rules window recorded: asked back once it is on the screen and the manager is through")
            << regelnVorher + "restore R, focus M, expose R, answer, focus R, answer" << "MR" << "activate R, ask"
            << false;
        QTest::newRow("the rules window recorded, the user's click into the main window first: no request")
            << regelnVorher + "restore R, focus M, expose R, press M, answer" << "MRM" << "" << false;
        QTest::newRow("the rules window recorded, on the screen before the focus comes: asked back all the same")
            << regelnVorher + "restore R, expose R, answer, focus R, answer" << "MR" << "activate R, ask" << false;
        QTest::newRow("the manager's answer to an older question does not end the restoring")
            << vorher + "restore M R, expose M, expose R, focus M, minimise, restore M, expose M, answer, focus M"
            << "M" << "activate M, ask, activate M, ask" << true;
    }

    void restoringHandsTheFocusBack() {
        QFETCH(QString, skript);
        QFETCH(QString, gefeuert);
        QFETCH(QString, verlangt);
        QFETCH(bool, stelltWiederHer);
        const Ablauf a = Spiele(skript);
        QCOMPARE(a.gefeuert, gefeuert);
        QCOMPARE(a.verlangt, verlangt);
        QCOMPARE(a.stelltWiederHer, stelltWiederHer);
    }

    // The window system's turn lasts from its act to the user's next act.
    void windowSystemTurnEndsWithTheUsersAct_data() {
        QTest::addColumn<QString>("skript");
        QTest::addColumn<bool>("fensterSystemAmZug");

        QTest::newRow("maximised: the window system's turn") << "focus M, maximise" << true;
        QTest::newRow("maximised, then another program: still its turn") << "focus M, maximise, focus -" << true;
        QTest::newRow("maximised, another program and back: the user's") << "focus M, maximise, focus -, focus M"
                                                                         << false;
        QTest::newRow("maximised, the focus handed around: still its turn")
            << "focus M, maximise, focus R, focus M" << true;
        QTest::newRow("maximised, then a click") << "focus M, maximise, press M" << false;
        QTest::newRow("maximised, then the rules window closed") << "focus M, maximise, close" << false;
        QTest::newRow("maximised, then \"Regeln\" on the minimised rules window")
            << "focus M, iconify R, maximise, showmin R" << false;
        QTest::newRow("restored: the window system's turn until the user acts")
            << "focus M, minimise, restore, focus M" << true;
    }

    void windowSystemTurnEndsWithTheUsersAct() {
        QFETCH(QString, skript);
        QFETCH(bool, fensterSystemAmZug);
        QCOMPARE(Spiele(skript).fensterSystemAmZug, fensterSystemAmZug);
    }

};

QTEST_APPLESS_MAIN(FocusRuleTest)

#include "focusrule_test.moc"
