// The activation rule against scripted window managers: each row is an order of events seen on a real desktop.
#include <QMap>
#include <QTest>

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

// A scripted window manager and user. The script is a list of steps, one
// per event as the program hears of it:
//   focus M|R|N|-   the window system gives the focus to that window (- : another program)
//   press M|R       the user's click reaches that window (the focus stays where it is)
//   key             the user's key reaches the window that has the focus
//   minimise, restore, maximise   the window system's acts on the program
//   close           the user closes the rules window
//   iconify R       the window system minimises the rules window on its own
//   showmin R       at the user's request the program activates the rules
//                   window, which is minimised and stays so
//   modal, endmodal a modal message opens (recorded) and closes
// Returns the windows whose activation fired, in order, and the record.
struct Ablauf {
    QString gefeuert;
    QChar aufgezeichnet;
};

Ablauf Spiele(const QString& skript) {
    FocusRule rule;
    Ablauf a;
    FocusRule::Window fokus = nullptr;
    FocusRule::Window vorModal = nullptr;
    const auto feuere = [&a](FocusRule::Window w) {
        if (w)
            a.gefeuert += Name(w);
    };
    for (const QString& schritt : skript.split(QStringLiteral(", "))) {
        const QStringList t = schritt.split(QLatin1Char(' '));
        const QString was = t.value(0);
        const FocusRule::Window wer = t.size() > 1 ? Von(t[1].at(0)) : nullptr;
        if (was == QLatin1String("focus")) {
            fokus = wer;
            if (wer)
                feuere(rule.FocusEntered(wer));
            else
                rule.FocusLeftProgram();
        } else if (was == QLatin1String("press")) {
            feuere(rule.Input(wer, fokus));
        } else if (was == QLatin1String("key")) {
            feuere(rule.Input(fokus, fokus));
        } else if (was == QLatin1String("minimise")) {
            rule.ProgramMinimised();
        } else if (was == QLatin1String("restore")) {
            rule.ProgramRestored();
        } else if (was == QLatin1String("maximise")) {
            rule.WindowSystemActed();
        } else if (was == QLatin1String("iconify")) {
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
    }

    void scriptedWindowManagers() {
        QFETCH(QString, skript);
        QFETCH(QString, gefeuert);
        QFETCH(QChar, aufgezeichnet);
        const Ablauf a = Spiele(skript);
        QCOMPARE(a.gefeuert, gefeuert);
        QCOMPARE(a.aufgezeichnet, aufgezeichnet);
    }
};

QTEST_APPLESS_MAIN(FocusRuleTest)

#include "focusrule_test.moc"
