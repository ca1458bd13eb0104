// A seeded random player for the real windows: mouse, keyboard, clipboard and window moves, each followed by a check of what the player sees.
#include "zufall.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <cstdio>
#include <cstdlib>

#include "UKrok.h"
#include "URegeln.h"
#include "widgets/beep.h"
#include "windowing/outerframe.h"
#include "spielende.h"

namespace zufall {

namespace {

// How often each kind is drawn, in points of a hundred; some depend on what is
// on the screen (see TZufallsFahrer::Aktion).
struct TGewicht {
    // The kind of action that the points belong to; Aktion uses its enum value as the index of the
    // slot it fills.
    Art art;
    // Points relative to the sum of the other rows, not a fixed percentage, since Aktion first
    // adjusts some of them and then draws from the new total.
    int punkte;
};
// The order of these rows has no influence, because Aktion sorts them into slots by enum value. A
// kind without a row keeps zero points and is not drawn. Changing a number or the order of the Art
// enumerators changes what a given start value plays.
constexpr TGewicht kGewichte[] = {
    {Art::KlickAufZahl, 20},
    {Art::KlickAufSteuerelement, 12},
    {Art::KlickInsProtokoll, 5},
    {Art::Mausrad, 4},
    {Art::Taste, 14},
    {Art::Zeichen, 9},
    {Art::AnzahlEingeben, 5},
    {Art::Einfuegen, 4},
    {Art::OkKlicken, 5},
    {Art::NeuesSpiel, 3},
    {Art::Regeln, 2},
    {Art::RegelnSchliessen, 2},
    {Art::ZurueckZumHauptfenster, 3},
    {Art::AnderesProgramm, 2},
    {Art::GroesseAendern, 5},
    {Art::Verschieben, 2},
    {Art::Maximieren, 1},
    {Art::Wiederherstellen, 2},
};

// Texts pasted into the spin field: letters, umlauts, emoji (two UTF-16 units
// each), long digit strings, signs, blanks, other scripts' digits.
const QStringList& Einfuegetexte() {
    // Einfuegen picks an entry by a draw modulo the size of this list, so adding or removing an
    // entry changes the run that belongs to a start value. Several entries sit right at a border:
    // -2147483649 is one below the smallest int, and 7 followed by an emoji is three UTF-16 units,
    // so a cut after two would split the emoji.
    static const QStringList texte = {
        QStringLiteral("abc"),
        QStringLiteral("Zw\u00f6lf"),
        QStringLiteral("\u00e4\u00f6\u00fc\u00df"),
        QStringLiteral("\U0001F600"),
        QStringLiteral("\U0001F600\U0001F40A"),
        QStringLiteral("7\U0001F600"),
        QStringLiteral("\U0001F600" "7"),
        QStringLiteral("12345678901234567890"),
        QStringLiteral("99999999999999999999999"),
        QStringLiteral("-2147483649"),
        QStringLiteral("+7"),
        QStringLiteral("07"),
        QStringLiteral("-"),
        QStringLiteral("+"),
        QStringLiteral("1,5"),
        QStringLiteral("1.5"),
        QStringLiteral(" 3"),
        QStringLiteral("3 "),
        QStringLiteral("\t4"),
        QStringLiteral("\n5"),
        QStringLiteral("\u0663\u0664"),       // Arabic-Indic digits
        QStringLiteral("\uff14\uff12"),       // full-width digits
        QStringLiteral("e\u0301"),            // a combining accent
        QStringLiteral("\u200d\u200d"),       // zero width joiners
        QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
        QStringLiteral("0"),
        QStringLiteral("50"),
        QStringLiteral("51"),
        QString(),
        QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
    };
    return texte;
}

// The field's reading rule: an optional sign and ASCII digits, anything else
// reads as the lower limit.
int Wert(const QString& text, int untergrenze) {
    // The anchored pattern must cover the whole text, so a leading or trailing blank already makes
    // it unreadable. The class [0-9] keeps out digits of other scripts.
    static const QRegularExpression zahl(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    // "+7" and "07" both pass and read as 7, while "1,5", "-", " 3" and an empty text give the
    // lower limit.
    if (!zahl.match(text).hasMatch())
        return untergrenze;
    bool ok = false;
    // Reading into 64 bits first separates two kinds of overflow: 99999999999999999999999 fails
    // here with ok false, whereas -2147483649 converts well and is caught by the int range check
    // that follows.
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return untergrenze;
    return static_cast<int>(v);
}

// With limits 1 and 50, 51 becomes 50 and -3 becomes 1. If the limits were ever crossed, the lower
// one would win, as it is applied last.
int Begrenzt(int wert, int unten, int oben) { return std::max(unten, std::min(oben, wert)); }

// Tells whether a UTF-16 surrogate stands without its partner, as happens when a text is cut in
// the middle of an emoji. Pruefe uses it on the spin field.
bool HatHalbesZeichen(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high unit directly followed by a low one is a complete character, so both are stepped
        // over. The length test comes before the look at the next unit, so a high unit at the very
        // end counts as half a character instead of being read past the end.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// Gives position and size, for instance (10,20 30x40), for the messages of the layout checks.
QString Rechteck(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString Knopfname(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return QStringLiteral("links");
    case Qt::RightButton: return QStringLiteral("rechts");
    case Qt::MiddleButton: return QStringLiteral("Mitte");
    default: return QStringLiteral("?");
    }
}

// Names a widget for the notes and messages. The notes enter the hash of the run, so this uses
// object and class names, which stay the same from run to run, and not something like an address.
// A null pointer is allowed and gives "nichts".
QString Steuername(const QWidget* w) {
    if (!w)
        return QStringLiteral("nichts");
    if (!w->objectName().isEmpty())
        return w->objectName();
    // An inner widget without a name of its own, such as a viewport, is described by its class
    // and, where it has one, the name of its parent.
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (w->parentWidget() && !w->parentWidget()->objectName().isEmpty())
        name += QStringLiteral(" in ") + w->parentWidget()->objectName();
    return name;
}

QString Sichtbar(const QString& t) {
    QString s;
    for (const QChar c : t) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() < 0xa0) || c.isSurrogate() ||
            c.category() == QChar::Other_Format)
            s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Predicts whether the spin field takes a typed character without a beep; Tippe checks the real
// field against this. An empty text counts as typeable.
bool IstTippbar(const QString& text) {
    QString rest = text;
    // Which separator is allowed depends on the default locale: where it is a comma, the comma is
    // removed here and a full stop left in the text makes the answer false.
    rest.remove(QLocale().decimalPoint());
    for (const QChar c : rest)
        if (!((c >= u'0' && c <= u'9') || c == u'+' || c == u'-'))
            return false;
    return true;
}

// The offscreen platform says so whenever it is asked for something it
// cannot do (raise a window, grab the keyboard); that is not the program's
// business. Everything else goes to the handler that was there before.
QtMessageHandler vorigerHandler = nullptr;

// Qt takes a plain function as message handler, so the predecessor has to live in a variable
// outside the class. It has room for one predecessor: two drivers alive at the same time would
// make this function its own predecessor and let it call itself without end.
void Nachrichtenfilter(QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (vorigerHandler)
        vorigerHandler(typ, ort, text);
}

} // namespace

// These names become part of the history lines and so of the hash in Laufe; renaming one changes
// the hash of unchanged runs. The switch has no default label, which lets compilers warn about an
// enumerator that was forgotten, and the return after it serves values outside the enumeration.
const char* Name(Art art) {
    switch (art) {
    case Art::KlickAufZahl: return "KlickAufZahl";
    case Art::KlickAufSteuerelement: return "KlickAufSteuerelement";
    case Art::KlickInsProtokoll: return "KlickInsProtokoll";
    case Art::Mausrad: return "Mausrad";
    case Art::Taste: return "Taste";
    case Art::Zeichen: return "Zeichen";
    case Art::AnzahlEingeben: return "AnzahlEingeben";
    case Art::Einfuegen: return "Einfuegen";
    case Art::OkKlicken: return "OkKlicken";
    case Art::NeuesSpiel: return "NeuesSpiel";
    case Art::Regeln: return "Regeln";
    case Art::RegelnSchliessen: return "RegelnSchliessen";
    case Art::ZurueckZumHauptfenster: return "ZurueckZumHauptfenster";
    case Art::AnderesProgramm: return "AnderesProgramm";
    case Art::GroesseAendern: return "GroesseAendern";
    case Art::Verschieben: return "Verschieben";
    case Art::Maximieren: return "Maximieren";
    case Art::Wiederherstellen: return "Wiederherstellen";
    }
    return "?";
}

// Built like the function for Art: no default label, and a question mark for a value outside the
// enumeration.
const char* Name(Ereignis ereignis) {
    switch (ereignis) {
    case Ereignis::EndeGeklickt: return "EndeGeklickt";
    case Ereignis::RueckkehrVomRegelfenster: return "RueckkehrVomRegelfenster";
    case Ereignis::Kontextmenue: return "Kontextmenue";
    case Ereignis::EinfuegenInsZahlenfeld: return "EinfuegenInsZahlenfeld";
    case Ereignis::DruckVorAktivierung: return "DruckVorAktivierung";
    }
    return "?";
}

// ---------------------------------------------------------------------------
// What a person sees of the game, for comparing before and after an action.

struct TZufallsFahrer::Bild {
    // Read from the game state itself, unlike the label texts below, so that a picture holds both
    // the state and its display.
    int zug = 0, spieler = 0, krok = 0, anzahl = 0, rest = 0;
    // Indexed by the number itself; slot 0 stays unused, hence the extra element.
    std::array<bool, krok::kGroessteZahl + 1> frei{};
    // Aktion looks here to see whether the number that was played had a usable button before the
    // action.
    std::array<bool, krok::kGroessteZahl + 1> klickbar{}; // shown and enabled
    // Whether the count entry and the number buttons are shown; Pruefe demands exactly one of the
    // two.
    bool eingabe = false, panel = false;
    QString spinText, labelSpieler, labelKrok;
    QStringList protokoll; // columns 1 and 2 of rows 1 to 50

    // Being out of numbers is not enough: a new game leaves the remaining count as it was, so it
    // can still be 0 while the count entry is shown. The panel and the move number tell a finished
    // game from that state.
    bool Vorbei() const { return panel && rest == 0 && zug > 0; }

    // The first difference to `b`, or empty.
    QString Unterschied(const Bild& b, bool mitSpinText) const {
        // In these messages "war" is the picture this is called on and "ist" is the argument, so
        // the earlier picture has to be the one that makes the comparison.
        auto z = [](const char* was, auto x, auto y) {
            return QStringLiteral("%1 war %2, ist %3").arg(QLatin1String(was)).arg(x).arg(y);
        };
        if (zug != b.zug) return z("ZugNummer", zug, b.zug);
        if (spieler != b.spieler) return z("SpielerSumme", spieler, b.spieler);
        if (krok != b.krok) return z("KrokSumme", krok, b.krok);
        if (anzahl != b.anzahl) return z("ZahlenAnzahl", anzahl, b.anzahl);
        if (rest != b.rest) return z("RestAnzahl", rest, b.rest);
        for (int k = 1; k <= krok::kGroessteZahl; ++k) {
            if (frei[k] != b.frei[k])
                return QStringLiteral("ZahlFrei(%1) war %2, ist %3").arg(k).arg(frei[k]).arg(b.frei[k]);
            if (klickbar[k] != b.klickbar[k])
                return QStringLiteral("Knopf %1 klickbar war %2, ist %3").arg(k).arg(klickbar[k]).arg(b.klickbar[k]);
        }
        if (eingabe != b.eingabe) return z("GroupBox gezeigt", eingabe, b.eingabe);
        if (panel != b.panel) return z("ZahlenPanel gezeigt", panel, b.panel);
        if (mitSpinText && spinText != b.spinText) return z("SpinEdit-Text", Sichtbar(spinText), Sichtbar(b.spinText));
        if (labelSpieler != b.labelSpieler) return z("LabelSpielerSumme", labelSpieler, b.labelSpieler);
        if (labelKrok != b.labelKrok) return z("LabelKrokSumme", labelKrok, b.labelKrok);
        // The cells lie in one flat list, two per row: index 0 is column 1 of row 1, index 1 is
        // column 2 of row 1, index 2 is column 1 of row 2. The index also runs over the other
        // picture, so both must come from Aufnehmen, which fills in the same number of cells.
        for (int i = 0; i < protokoll.size(); ++i)
            if (protokoll[i] != b.protokoll[i])
                return QStringLiteral("Protokollzelle (%1,%2) war %3, ist %4")
                    .arg(1 + i % 2).arg(1 + i / 2).arg(Sichtbar(protokoll[i]), Sichtbar(b.protokoll[i]));
        return QString();
    }
};

// Takes a picture without changing anything, so it may be called at any point of an action.
// Visibility is asked relative to the main window, which keeps the answer independent of whether
// the window itself is shown at the moment.
TZufallsFahrer::Bild TZufallsFahrer::Aufnehmen() const {
    Bild b;
    const krok::TSpielStand& s = f_->SpielStand();
    b.zug = s.ZugNummer();
    b.spieler = s.SpielerSumme();
    b.krok = s.KrokSumme();
    b.anzahl = s.ZahlenAnzahl();
    b.rest = s.RestAnzahl();
    b.eingabe = f_->GroupBox->isVisibleTo(f_);
    b.panel = f_->ZahlenPanel->isVisibleTo(f_);
    for (int k = 1; k <= krok::kGroessteZahl; ++k) {
        b.frei[k] = s.ZahlFrei(k);
        b.klickbar[k] = f_->Button(k)->isVisibleTo(f_) && f_->Button(k)->isEnabled();
    }
    b.spinText = f_->SpinEdit->text();
    b.labelSpieler = f_->LabelSpielerSumme->text();
    b.labelKrok = f_->LabelKrokSumme->text();
    // Reads all rows up to the largest number and not just the played ones, so that a stray entry
    // further down also shows up as a difference.
    for (int r = 1; r <= krok::kGroessteZahl; ++r)
        b.protokoll << f_->StringGrid->Cells(1, r) << f_->StringGrid->Cells(2, r);
    return b;
}

// Counts, and refuses, every attempt to close the main window: closing it
// would end the program and with it the run.
class TZufallsFahrer::Wache : public QObject {
public:
    // Set back to 0 before each action, so that Aktion can compare it with whether a close was
    // expected.
    int schliessversuche = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            ++schliessversuche;
            // A close event starts out accepted, so swallowing it is not enough: without the
            // ignore the window would be closed after the filter returns.
            e->ignore();
            return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------------------

TZufallsFahrer::TZufallsFahrer(TForm1* hauptfenster, TRegeln* regeln)
    : f_(hauptfenster), r_(regeln), fremd_(std::make_unique<QWidget>()),
      wache_(std::make_unique<Wache>()), schliesser_(std::make_unique<QTimer>()) {
    // A separate top-level window in the same process plays the other program; the main window
    // loses the activation to it as it would to a foreign one.
    fremd_->setWindowTitle(QStringLiteral("Ein anderes Programm"));
    fremd_->setGeometry(520, 380, 200, 120);
    f_->installEventFilter(wache_.get());
    // The message opens inside the click that ends a game and waits in its own
    // event loop; this timer runs in that loop and closes it.
    schliesser_->setInterval(0);
    // With an interval of 0 the timer fires whenever an event loop has nothing else waiting. It is
    // started by Aktion and stopped at its end, so nothing is closed on its own during
    // Grundstellung.
    QObject::connect(schliesser_.get(), &QTimer::timeout, [this] { Schliesser(); });
    // Tippe compares this counter before and after a key to see whether the field refused it. The
    // hook keeps a pointer to this object, which is why the destructor has to take it out again.
    SetBeepHook([this] { ++beeps_; });
    vorigerHandler = qInstallMessageHandler(Nachrichtenfilter);
}

TZufallsFahrer::~TZufallsFahrer() {
    // What the constructor installed globally has to go before the members do: the hook and the
    // timer call into this object, and the event filter belongs to it.
    qInstallMessageHandler(vorigerHandler);
    SetBeepHook({});
    schliesser_->stop();
    f_->removeEventFilter(wache_.get());
    if (QGuiApplication::clipboard())
        QGuiApplication::clipboard()->clear();
}

// Gives 0 to n - 1; an n of 0 gives 0 without using up a random number. The plain remainder
// depends on the generator alone, whereas the standard distributions may give different values
// with different libraries. The sequence of calls defines a run, so an added or dropped call
// changes everything drawn after it.
uint32_t TZufallsFahrer::Zufall(uint32_t n) { return n == 0 ? 0 : rng_() % n; }
// The draw lies between 0 and 99, so 0 never succeeds and 100 always does. A negative value would
// turn into a huge unsigned one and always succeed.
bool TZufallsFahrer::Wurf(int prozent) { return Zufall(100) < static_cast<uint32_t>(prozent); }

// Lets the effects of an input settle before they are looked at. One round can post new events,
// such as a layout request after a resize, so there are several. Objects given to deleteLater need
// the explicit second call, because processEvents does not delete those that belong to an outer
// event loop.
void TZufallsFahrer::Verarbeite() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Brings the windows, the game, the focus and the clipboard to the same starting point whatever an
// earlier run left behind; without that, the same start value could play differently the second
// time.
void TZufallsFahrer::Grundstellung() {
    RaeumeAuf();
    fremd_->hide();
    r_->hide();
    if (f_->isMaximized() || f_->isMinimized() || !f_->isVisible())
        f_->showNormal();
    // The change back to a normal window must be through before size and position are set, as
    // those of a maximised window are not its normal ones.
    Verarbeite();
    f_->SetDesignSize(TForm1::kDesignWidth, TForm1::kDesignHeight);
    f_->SetLeftTop(100, 50);
    f_->activateWindow();
    Verarbeite();
    // A failure here is noted like one in an action. Laufe then finds the violation already set
    // and takes no action at all.
    if (!QTest::qWaitForWindowActive(f_, 5000))
        Melde(QStringLiteral("Grundstellung: das Hauptfenster wird nicht aktiv"));
    // A game of 14 started and abandoned: all numbers free, count entry shown.
    f_->SpinEdit->setText(QStringLiteral("14"));
    // The order matters: OK turns the 14 into a set of numbers, and the new game then returns to
    // the count entry with those numbers kept.
    f_->OkButton->click();
    f_->NeuButton->click();
    f_->StringGrid->SetCol(1);
    f_->OkButton->setFocus();
    QGuiApplication::clipboard()->clear();
    Verarbeite();
    // Otherwise a rules window that was last in an earlier run would make the first activation
    // look like a return from it.
    zuletzt_ = f_;
    wache_->schliessversuche = 0;
}

// Closes whatever popup or modal window is open, the popup first, because it holds the input as
// long as it is there. The number of rounds is limited so that a window that refuses to close, or
// opens again, cannot keep the run here.
void TZufallsFahrer::RaeumeAuf() {
    for (int i = 0; i < 10; ++i) {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
        } else if (QWidget* m = QApplication::activeModalWidget()) {
            // A dialog is ended with done, which also leaves its own event loop.
            if (auto* d = qobject_cast<QDialog*>(m))
                d->done(0);
            else
                m->close();
        } else {
            break;
        }
        Verarbeite();
    }
}

// Collects the steps of one action in order. The text ends up in the history and in the hash, so
// it must not contain anything that varies between equal runs, such as a time.
void TZufallsFahrer::Notiere(const QString& text) {
    if (!beschreibung_.isEmpty())
        beschreibung_ += QStringLiteral("; ");
    beschreibung_ += text;
}

// Keeps the first violation, as later ones are often just its consequence. A filled verstoss_ also
// ends the loop in Laufe and makes later checks step aside, so the text passed in must not be
// empty.
void TZufallsFahrer::Melde(const QString& was) {
    if (verstoss_.isEmpty())
        verstoss_ = was;
}

// ---------------------------------------------------------------------------
// The closer: runs in every event loop while an action is under way.

void TZufallsFahrer::Schliesser() {
    // The clicks and keys sent below can run an event loop of their own, in which the timer fires
    // again; without this guard the same window would be handled twice.
    if (imSchliesser_)
        return;
    imSchliesser_ = true;

    // The watchdog: no action of a person takes this long; a loop that never
    // ends would hang the run, so it ends here, with the replay information.
    if (QDateTime::currentMSecsSinceEpoch() - aktionsBeginn_ > 20000) {
        // The history holds finished actions, so the one that hangs is printed from its notes
        // collected so far. The run cannot simply return a report from here, because this code is
        // called from inside the loop that does not end.
        std::fprintf(stderr, "Zufallstest: Aktion %ld (%s) mit Startwert %u haengt: %s\n", index_,
                     Name(art_), ergebnis_.startwert, qPrintable(beschreibung_));
        for (const QString& v : verlauf_)
            std::fprintf(stderr, "  %s\n", qPrintable(v));
        // abort does not promise to write out buffered output, so the stream is emptied before it.
        std::fflush(stderr);
        std::abort();
    }

    if (QWidget* popup = QApplication::activePopupWidget()) {
        // A context menu: an entry is chosen or it is dismissed with Escape.
        if (auto* menue = qobject_cast<QMenu*>(popup)) {
            ++ergebnis_.ereignisse[int(Ereignis::Kontextmenue)];
            QList<QAction*> eintraege;
            // Separators, disabled and hidden entries cannot be chosen, and an entry with a
            // submenu would merely open another popup.
            for (QAction* a : menue->actions())
                if (!a->isSeparator() && a->isEnabled() && a->isVisible() && !a->menu())
                    eintraege << a;
            // The number drawn before the action serves twice: its remainder by 3 decides between
            // an entry and Escape, its quotient picks the entry. With 14 and five entries, 14 % 3
            // is 2, so an entry is chosen, and 14 / 3 % 5 is 4, the last one. Multiples of 3
            // dismiss the menu, as does a menu without a usable entry.
            if (!eintraege.isEmpty() && menuewahl_ % 3 != 0) {
                QAction* a = eintraege[static_cast<qsizetype>(menuewahl_ / 3 % eintraege.size())];
                // The ampersand marks the shortcut letter in Qt texts and is taken out for the
                // note.
                Notiere(QStringLiteral("Kontextmenue: ") + a->text().remove(QLatin1Char('&')));
                QTest::mouseClick(menue, Qt::LeftButton, {}, menue->actionGeometry(a).center());
            } else {
                Notiere(QStringLiteral("Kontextmenue mit Escape zu"));
                QTest::keyClick(menue, Qt::Key_Escape);
            }
        }
        // This closes the popup if the input did not, and also handles popups that are no menu.
        // Just the pointer is compared first, since the popup may be gone by now; if another popup
        // has opened meanwhile, it is left to the next tick.
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box && box->isVisible()) {
            // Aktion compares this count with whether the action ended a game, so a second message
            // shows up as well as a missing one.
            ++nachrichten_;
            // Kept because the box is closed by the time Aktion compares its text with the
            // verdict.
            nachrichtText_ = box->text();
            // Its look: the program's title, one OK button that is both default
            // and escape button, placed over the lower part of the main window.
            const QList<QAbstractButton*> knoepfe = box->buttons();
            if (box->windowTitle() != QApplication::applicationDisplayName())
                nachrichtFehler_ = QStringLiteral("Titel der Nachricht %1").arg(Sichtbar(box->windowTitle()));
            else if (knoepfe.size() != 1 || knoepfe.first()->text() != QLatin1String("OK"))
                nachrichtFehler_ = QStringLiteral("die Nachricht hat %1 Knoepfe").arg(knoepfe.size());
            else if (box->defaultButton() != knoepfe.first() || box->escapeButton() != knoepfe.first())
                nachrichtFehler_ = QStringLiteral("OK ist nicht Standard- und Abbruchknopf");
            else {
                const QRect schirm = QGuiApplication::primaryScreen()->geometry();
                // The position below is that of the outer frame, so the size used for centring has
                // to include the frame too.
                const QSize aussen = box->size().grownBy(OuterFrame::Of(box));
                const int x = f_->Left() + 50;
                const int y = f_->Top() + 248;
                // Each axis is decided on its own. With the main window at (100, 50) the box
                // belongs at (150, 298). With the main window at a left of -80 the sum is -30, so
                // the box is centred horizontally on the primary screen while its height still
                // follows the main window.
                const QPoint soll(x >= 0 ? x : schirm.left() + (schirm.width() - aussen.width()) / 2,
                                  y >= 0 ? y : schirm.top() + (schirm.height() - aussen.height()) / 2);
                if (OuterTopLeft(box) != soll)
                    nachrichtFehler_ = QStringLiteral("Nachricht bei (%1,%2) statt (%3,%4)")
                                           .arg(OuterTopLeft(box).x()).arg(OuterTopLeft(box).y())
                                           .arg(soll.x()).arg(soll.y());
            }
            // Indexed with the value of schliessart_, so the order here must be that of the
            // Schliessen enumerators.
            static const char* const kWege[] = {"OK-Knopf", "Enter", "Escape", "Schliessfeld"};
            Notiere(QStringLiteral("Nachricht mit %1 zu").arg(QLatin1String(kWege[int(schliessart_)])));
            switch (schliessart_) {
            case Schliessen::OkKnopf:
                // A box without buttons is left open here; the visibility check further down then
                // reports and ends it.
                if (!knoepfe.isEmpty())
                    QTest::mouseClick(knoepfe.first(), Qt::LeftButton);
                break;
            case Schliessen::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case Schliessen::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Schliessen::Schliessfeld: box->close(); break;
            }
            ++ergebnis_.proSchliessart[int(schliessart_)];
            // The chosen way must really have closed the box. This finding replaces an earlier one
            // about title, buttons or position.
            if (box->isVisible()) {
                nachrichtFehler_ = QStringLiteral("die Nachricht blieb nach %1 offen")
                                       .arg(QLatin1String(kWege[int(schliessart_)]));
                box->done(0); // never leave the run waiting
            }
        } else if (modal->isVisible()) {
            // The actions are expected to open no modal window other than a message. It is noted
            // and closed, since the action underneath would otherwise keep waiting.
            nachrichtFehler_ = QStringLiteral("unerwartetes modales Fenster %1").arg(Steuername(modal));
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->done(0);
            else
                modal->close();
        }
    }
    imSchliesser_ = false;
}

// ---------------------------------------------------------------------------
// Input as a person gives it.

QPoint TZufallsFahrer::Irgendwo(const QWidget* w) {
    // The point is in the widget's own coordinates and always inside it; a widget without area
    // gives its corner.
    const QRect r = w->rect();
    if (r.isEmpty())
        return QPoint(0, 0);
    return QPoint(r.left() + int(Zufall(uint32_t(r.width()))), r.top() + int(Zufall(uint32_t(r.height()))));
}

// Returns true if the main window is active in the end, and false with a violation noted if it is
// not. If it was inactive, the outcome depends on zuletzt_, which is read before being
// overwritten: after the rules window a new game is expected, otherwise an unchanged one. A caller
// that took a picture earlier must allow for the new game.
bool TZufallsFahrer::AktiviereHauptfenster() {
    if (f_->isActiveWindow())
        return true;
    // By the program's activation rule a return from the rules window starts
    // a new game; a return from another program changes nothing.
    const bool vonRegeln = zuletzt_ == r_;
    const Bild vorher = Aufnehmen();
    f_->activateWindow();
    Verarbeite();
    if (!QTest::qWaitForWindowActive(f_, 2000)) {
        Melde(QStringLiteral("das Hauptfenster wird nicht aktiv"));
        return false;
    }
    zuletzt_ = f_;
    Notiere(vonRegeln ? QStringLiteral("Hauptfenster aktiv (vom Regelfenster)")
                      : QStringLiteral("Hauptfenster aktiv"));
    if (vonRegeln) {
        ++ergebnis_.ereignisse[int(Ereignis::RueckkehrVomRegelfenster)];
        ErwarteNeuesSpiel(vorher, true, "Rueckkehr vom Regelfenster");
    }
    else
        ErwarteUnveraendert(vorher, "Rueckkehr aus einem anderen Programm");
    return true;
}

// Aims at a control but clicks on the window, so Qt itself decides which widget gets the event. A
// hidden or covered target therefore leads to a click on whatever lies there, as it would for a
// person; callers find the widget that was really hit in zielBeimKlick_.
void TZufallsFahrer::Klicke(QWidget* steuer, QPoint lokal, Qt::MouseButton knopf, bool doppelt) {
    QPoint p = steuer->mapTo(f_, lokal);
    QWindow* fenster = f_->windowHandle();
    // Only where the window is on the screen.
    const QRect innen = f_->rect() & QRect(QPoint(0, 0), fenster->geometry().size());
    // The right and bottom of a QRect are still inside it, so in a window 400 wide an x of 450
    // becomes 399. The clamping needs a non-empty area, because std::clamp demands that the lower
    // limit is not above the upper one.
    p.setX(std::clamp(p.x(), innen.left(), innen.right()));
    p.setY(std::clamp(p.y(), innen.top(), innen.bottom()));
    if (p.isNull())
        p = QPoint(1, 0); // QTest reads (0, 0) as "the middle"

    // A window manager activates an inactive window on a click: the press may
    // land before or after the activation.
    const bool druckZuerst = !f_->isActiveWindow() && !doppelt && Wurf(30);
    // If the activation fails, there is no click and zielBeimKlick_ keeps the null that the
    // checking callers put there, so they end without an expectation.
    if (!druckZuerst && !AktiviereHauptfenster())
        return;
    // Looked up after the activation, which can start a new game and so exchange the number
    // buttons for the count entry at the same place.
    QWidget* ziel = f_->childAt(p);
    Notiere(QStringLiteral("%1klick %2 bei (%3,%4) auf %5 [gezielt %6]")
                .arg(doppelt ? QStringLiteral("Doppel") : QString(), Knopfname(knopf))
                .arg(p.x()).arg(p.y())
                .arg(Steuername(ziel ? ziel : f_), Steuername(steuer)));
    // The wish to close must be known before the event is sent; Aktion later demands a close
    // attempt exactly when this is set.
    if (knopf == Qt::LeftButton && ziel == f_->EndeButton)
        endeErwartet_ = true;
    zielBeimKlick_ = ziel;
    // Has to be read before the press, which can move the focus; OkKlicken needs to know whether
    // the spin field had it.
    fokusBeimKlick_ = QApplication::focusWidget();
    if (druckZuerst) {
        ++ergebnis_.ereignisse[int(Ereignis::DruckVorAktivierung)];
        QTest::mousePress(fenster, knopf, {}, p);
        // The activation comes between press and release, so a new game that it starts can change
        // what is under the pointer while the button is held down.
        AktiviereHauptfenster();
        QTest::mouseRelease(fenster, knopf, {}, p);
    } else if (doppelt) {
        QTest::mouseDClick(fenster, knopf, {}, p);
    } else {
        QTest::mouseClick(fenster, knopf, {}, p);
    }
}

// Sends a key to the window that has the keyboard focus, which may be the rules window or the
// other program. When it goes to the spin field, the reaction is compared with the field's rules;
// for other controls the general checks in Aktion have to do.
void TZufallsFahrer::Tippe(Qt::Key taste, const QString& text, Qt::KeyboardModifiers mods) {
    QWindow* fenster = QGuiApplication::focusWindow();
    const QString name = QKeySequence(int(taste) | int(mods)).toString();
    // Without a focus window a key reaches nobody; that is a legal state of the run and no
    // violation.
    if (!fenster) {
        Notiere(QStringLiteral("Taste %1 ins Leere").arg(name));
        return;
    }
    QWidget* fokus = QApplication::focusWidget();
    Notiere(QStringLiteral("Taste %1 %2 an %3").arg(name, Sichtbar(text), Steuername(fokus)));
    const bool imHauptfenster = fenster == f_->windowHandle();
    const bool enter = taste == Qt::Key_Return || taste == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier; it is Enter all the same.
    const bool ohneMods = (mods & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Enter, Return or the space bar on the focused button presses it just as a click does, so a
    // close attempt is expected here too.
    if (imHauptfenster && fokus == f_->EndeButton && ohneMods &&
        (enter || taste == Qt::Key_Space))
        endeErwartet_ = true;

    // What the spin field does with a key is fixed: Enter is refused with a
    // beep, Up and Down step within the limits, a character that is no digit,
    // sign or decimal separator is refused with a beep.
    const bool insFeld = imHauptfenster && fokus == f_->SpinEdit;
    // Text and beep count are taken before the key, as the judgement below rests on the
    // difference.
    const QString textVorher = f_->SpinEdit->text();
    const int beepsVorher = beeps_;

    if (insFeld && taste == Qt::Key_V && mods == Qt::ControlModifier)
        ++ergebnis_.ereignisse[int(Ereignis::EinfuegenInsZahlenfeld)];
    // The text is passed along with the key code, so characters like umlauts arrive as typed
    // whatever keyboard layout is set.
    QTest::sendKeyEvent(QTest::Click, fenster, taste, text, mods);

    if (!insFeld)
        return;
    TSpinEdit* feld = f_->SpinEdit;
    const int unten = feld->MinValue(), oben = feld->MaxValue();
    // Exactly one beep and an unchanged text are demanded: two beeps are as wrong as none.
    if (enter && ohneMods) {
        if (beeps_ != beepsVorher + 1 || feld->text() != textVorher)
            Melde(QStringLiteral("Enter im Zahlenfeld: %1 Beeps, Text %2 -> %3")
                      .arg(beeps_ - beepsVorher).arg(Sichtbar(textVorher), Sichtbar(feld->text())));
    } else if ((taste == Qt::Key_Up || taste == Qt::Key_Down) && mods == Qt::NoModifier) {
        const int schritt = taste == Qt::Key_Up ? 1 : -1;
        // The old text is read by the field's rule, stepped and then limited. With limits 1 and 50
        // an empty field reads as 1, so Up gives 2 and Down leaves 1; at 50, Up stays at 50. The
        // result is written as a plain number, so Up turns "07" into "8".
        const QString soll = QString::number(Begrenzt(Wert(textVorher, unten) + schritt, unten, oben));
        if (feld->text() != soll)
            Melde(QStringLiteral("Pfeiltaste im Zahlenfeld: %1 -> %2 statt %3")
                      .arg(Sichtbar(textVorher), Sichtbar(feld->text()), Sichtbar(soll)));
    } else if (!text.isEmpty() && !(mods & Qt::ControlModifier) && text.at(0).isPrint()) {
        // For an allowed character only the silence is checked, not the resulting text. Keys such
        // as Backspace carry a control character, which is not printable, and do not come here.
        if (IstTippbar(text)) {
            if (beeps_ != beepsVorher)
                Melde(QStringLiteral("Zeichen %1 im Zahlenfeld gab einen Beep").arg(Sichtbar(text)));
        } else if (beeps_ != beepsVorher + 1 || feld->text() != textVorher) {
            Melde(QStringLiteral("verbotenes Zeichen %1 im Zahlenfeld: %2 Beeps, Text %3 -> %4")
                      .arg(Sichtbar(text)).arg(beeps_ - beepsVorher)
                      .arg(Sichtbar(textVorher), Sichtbar(feld->text())));
        }
    }
}

// Draws from the main window and all its descendants, hidden ones included. Child widgets that are
// windows of their own are left out, as Klicke maps the point into the main window's coordinates.
QWidget* TZufallsFahrer::ZufaelligesSteuerelement() {
    QList<QWidget*> alle;
    alle << f_;
    for (QWidget* w : f_->findChildren<QWidget*>())
        if (!w->isWindow())
            alle << w;
    return alle[static_cast<qsizetype>(Zufall(uint32_t(alle.size())))];
}

// ---------------------------------------------------------------------------
// The actions.

void TZufallsFahrer::KlickAufZahl() {
    // Chooses among the free numbers so that games move on to their end instead of wasting clicks
    // on used buttons.
    const krok::TSpielStand& s = f_->SpielStand();
    QList<int> frei;
    if (f_->ZahlenPanel->isVisibleTo(f_))
        for (int k = 1; k <= s.ZahlenAnzahl(); ++k)
            if (s.ZahlFrei(k))
                frei << k;
    // With the panel hidden or the game over, the place of some number.
    const int k = frei.isEmpty() ? 1 + int(Zufall(krok::kGroessteZahl))
                                 : frei[static_cast<qsizetype>(Zufall(uint32_t(frei.size())))];
    QWidget* knopf = f_->Button(k);
    Klicke(knopf, Irgendwo(knopf), Qt::LeftButton, false);
}

void TZufallsFahrer::KlickAufSteuerelement() {
    QWidget* w = ZufaelligesSteuerelement();
    const uint32_t z = Zufall(100);
    // One draw decides all three: 0 to 79 is left, 80 to 91 right and 92 to 99 the middle button.
    const Qt::MouseButton knopf = z < 80 ? Qt::LeftButton : z < 92 ? Qt::RightButton : Qt::MiddleButton;
    Klicke(w, Irgendwo(w), knopf, Wurf(10));
}

void TZufallsFahrer::KlickInsProtokoll() {
    TStringGrid* g = f_->StringGrid;
    const Qt::MouseButton knopf = Wurf(85) ? Qt::LeftButton : Qt::RightButton;
    const bool doppelt = Wurf(10);
    // Four of five clicks aim at a cell, headers included. A cell that is scrolled out of view has
    // an empty rectangle; such a click falls through to a random place on the whole grid, where
    // the scroll bar can be hit as well.
    if (Wurf(80)) {
        const int spalte = int(Zufall(uint32_t(g->ColCount())));
        const int zeile = int(Zufall(uint32_t(g->RowCount())));
        const QRect zelle = g->CellRect(spalte, zeile);
        if (!zelle.isEmpty()) {
            const QPoint p(zelle.left() + int(Zufall(uint32_t(zelle.width()))),
                           zelle.top() + int(Zufall(uint32_t(zelle.height()))));
            Notiere(QStringLiteral("Zelle (%1,%2)").arg(spalte).arg(zeile));
            // The rectangle of a cell belongs to the viewport, not to the grid with its frame, so
            // the viewport is the widget to map from.
            Klicke(g->viewport(), p, knopf, doppelt);
            return;
        }
    }
    Klicke(g, Irgendwo(g), knopf, doppelt);
}

void TZufallsFahrer::Mausrad() {
    TStringGrid* g = f_->StringGrid;
    QPoint p = g->mapTo(f_, Irgendwo(g));
    QWidget* ziel = f_->childAt(p);
    // childAt gives null where no child lies; the wheel then turns over the window itself.
    if (!ziel)
        ziel = f_;
    // Qt counts wheel turns in eighths of a degree, 120 to a usual notch. The values of 15 and 60
    // are the partial steps of finer wheels, which a receiver has to add up before it scrolls a
    // whole row.
    static const int kSchritte[] = {120, -120, 240, -240, 60, -60, 15, -15, 360, -360};
    const int delta = kSchritte[Zufall(std::size(kSchritte))];
    Notiere(QStringLiteral("Rad %1 bei (%2,%3) auf %4").arg(delta).arg(p.x()).arg(p.y()).arg(Steuername(ziel)));
    const QPointF lokal = ziel->mapFrom(f_, p);
    QWheelEvent rad(lokal, ziel->mapToGlobal(lokal), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&rad); // so that it goes on to the parents
    // Goes straight to the widget, so the wheel also works while the main window is inactive and
    // does not activate it.
    QApplication::sendEvent(ziel, &rad);
}

void TZufallsFahrer::Taste() {
    struct TTaste {
        Qt::Key taste;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    // One of these is drawn with equal chance, so Return and Tab, listed twice, come up twice as
    // often. Ctrl+V is not among them; Einfuegen sends it after filling the clipboard. Adding a
    // line changes the runs of existing start values.
    static const TTaste kTasten[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r"},   {Qt::Key_Return, Qt::NoModifier, "\r"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, {Qt::Key_Escape, Qt::NoModifier, "\x1b"},
        {Qt::Key_Tab, Qt::NoModifier, "\t"},      {Qt::Key_Tab, Qt::NoModifier, "\t"},
        {Qt::Key_Backtab, Qt::ShiftModifier, ""}, {Qt::Key_Up, Qt::NoModifier, ""},
        {Qt::Key_Down, Qt::NoModifier, ""},       {Qt::Key_Left, Qt::NoModifier, ""},
        {Qt::Key_Right, Qt::NoModifier, ""},      {Qt::Key_PageUp, Qt::NoModifier, ""},
        {Qt::Key_PageDown, Qt::NoModifier, ""},   {Qt::Key_Home, Qt::NoModifier, ""},
        {Qt::Key_End, Qt::NoModifier, ""},        {Qt::Key_Home, Qt::ControlModifier, ""},
        {Qt::Key_End, Qt::ControlModifier, ""},   {Qt::Key_Space, Qt::NoModifier, " "},
        {Qt::Key_Backspace, Qt::NoModifier, "\b"}, {Qt::Key_Delete, Qt::NoModifier, "\x7f"},
        {Qt::Key_A, Qt::ControlModifier, ""},     {Qt::Key_Z, Qt::ControlModifier, ""},
        {Qt::Key_X, Qt::ControlModifier, ""},     {Qt::Key_C, Qt::ControlModifier, ""},
    };
    const TTaste& t = kTasten[Zufall(std::size(kTasten))];
    Tippe(t.taste, QString::fromLatin1(t.text), t.mods);
}

void TZufallsFahrer::Zeichen() {
    const uint32_t z = Zufall(100);
    // The shares are 45 digits, 20 letters, 8 each for umlauts, plus, minus and the decimal
    // separator, and 3 for the blank. Digits dominate so that real counts come about between the
    // refused characters.
    if (z < 45) {
        const int d = int(Zufall(10));
        // The key codes of the digits, like those of the letters below, follow each other without
        // gaps, so an offset is enough.
        Tippe(Qt::Key(Qt::Key_0 + d), QString::number(d), Qt::NoModifier);
    } else if (z < 65) {
        const int i = int(Zufall(26));
        const bool gross = Wurf(30);
        const QChar c(char16_t((gross ? u'A' : u'a') + i));
        Tippe(Qt::Key(Qt::Key_A + i), QString(c), gross ? Qt::ShiftModifier : Qt::NoModifier);
    } else if (z < 73) {
        static const std::pair<Qt::Key, char16_t> kUmlaute[] = {
            {Qt::Key_Adiaeresis, u'\u00e4'}, {Qt::Key_Odiaeresis, u'\u00f6'},
            {Qt::Key_Udiaeresis, u'\u00fc'}, {Qt::Key_ssharp, u'\u00df'}};
        const auto& [taste, c] = kUmlaute[Zufall(4)];
        Tippe(taste, QString(QChar(c)), Qt::NoModifier);
    } else if (z < 81) {
        Tippe(Qt::Key_Plus, QStringLiteral("+"), Qt::NoModifier);
    } else if (z < 89) {
        Tippe(Qt::Key_Minus, QStringLiteral("-"), Qt::NoModifier);
    } else if (z < 97) {
        // Uses the same locale as IstTippbar, so this character is one that the field should
        // accept.
        const QString komma = QLocale().decimalPoint();
        Tippe(komma == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_Period, komma, Qt::NoModifier);
    } else {
        Tippe(Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    }
}

void TZufallsFahrer::AnzahlEingeben() {
    TSpinEdit* feld = f_->SpinEdit;
    // Into the text, clear of the arrow button.
    const QPoint p(2 + int(Zufall(uint32_t(std::max(1, feld->width() - TSpinEdit::kArrowWidth - 6)))),
                   2 + int(Zufall(uint32_t(std::max(1, feld->height() - 4)))));
    // If the count entry is hidden, this click lands on something else and the following keys go
    // wherever the focus is then; that is wanted as part of the random play.
    Klicke(feld, p, Qt::LeftButton, false);
    // Marks the old text so that the first digit replaces it instead of being added to it.
    Tippe(Qt::Key_A, QString(), Qt::ControlModifier);
    const uint32_t z = Zufall(100);
    // Half of the counts lie in 1 to 9, thirty of a hundred in 10 to 30, fifteen in 31 to 99, and
    // the remaining five are 0. Small counts give short games that really end, the large ones and
    // 0 test the limits.
    const int anzahl = z < 50 ? 1 + int(Zufall(9)) : z < 80 ? 10 + int(Zufall(21)) : z < 95 ? 31 + int(Zufall(69)) : 0;
    for (const QChar c : QString::number(anzahl))
        Tippe(Qt::Key(Qt::Key_0 + (c.unicode() - u'0')), QString(c), Qt::NoModifier);
}

void TZufallsFahrer::Einfuegen() {
    const QStringList& texte = Einfuegetexte();
    QString text;
    const uint32_t z = Zufall(100);
    // Three quarters come from the prepared texts, 15 of a hundred are digit strings of up to 300
    // characters, and the rest mixes digits and emoji.
    if (z < 75) {
        text = texte[static_cast<qsizetype>(Zufall(uint32_t(texte.size())))];
    } else if (z < 90) {
        const int laenge = 1 + int(Zufall(300));
        for (int i = 0; i < laenge; ++i)
            text += QChar(char16_t(u'0' + Zufall(10)));
    } else {
        // Digits in front of emoji shift the pairs to odd positions, so a field that shortens to
        // two units without care would keep half an emoji, which Pruefe looks for.
        const int laenge = 1 + int(Zufall(40));
        for (int i = 0; i < laenge; ++i)
            text += Wurf(50) ? QStringLiteral("\U0001F600") : QString(QChar(char16_t(u'0' + Zufall(10))));
    }
    QGuiApplication::clipboard()->setText(text);
    // The note shows at most 40 units and then the full length. The cut may divide an emoji, which
    // does no harm, as Sichtbar writes each half as an escape.
    Notiere(QStringLiteral("Zwischenablage %1").arg(Sichtbar(text.left(40)) +
                                                    (text.size() > 40 ? QStringLiteral("... (%1)").arg(text.size()) : QString())));
    // In the other cases the paste goes to whatever has the focus, and half of the clicks into the
    // field leave its old text standing beside the pasted one.
    if (Wurf(60)) {
        TSpinEdit* feld = f_->SpinEdit;
        const QPoint p(2 + int(Zufall(uint32_t(std::max(1, feld->width() - TSpinEdit::kArrowWidth - 6)))),
                       2 + int(Zufall(uint32_t(std::max(1, feld->height() - 4)))));
        Klicke(feld, p, Qt::LeftButton, false);
        if (Wurf(50))
            Tippe(Qt::Key_A, QString(), Qt::ControlModifier);
    }
    Tippe(Qt::Key_V, QString(), Qt::ControlModifier);
}

void TZufallsFahrer::OkKlicken() {
    const Bild vorher = Aufnehmen();
    QWidget* ok = f_->OkButton;
    // Klicke sets this again when it really clicks. A null or another widget afterwards means that
    // the button was not hit, as when the number buttons are shown in place of the count entry,
    // and then there is nothing to expect.
    zielBeimKlick_ = nullptr;
    Klicke(ok, Irgendwo(ok), Qt::LeftButton, false);
    if (zielBeimKlick_ != ok || !verstoss_.isEmpty())
        return;
    const bool feldHatteFokus = fokusBeimKlick_ == f_->SpinEdit;
    // A click on OK takes the focus from the spin field first, which limits
    // its text; the game then has the limited count of numbers.
    TSpinEdit* feld = f_->SpinEdit;
    const int unten = feld->MinValue(), oben = feld->MaxValue();
    const int wert = Wert(vorher.spinText, unten);
    // The text is rewritten only if the field had the focus and its value lies outside the limits.
    // With limits 1 and 50, a focused "99" becomes "50"; without the focus "99" stays, though the
    // game still gets 50 numbers. "07" and an empty text stay in both cases, as their values 7 and
    // 1 are within the limits.
    const QString sollText = feldHatteFokus && Begrenzt(wert, unten, oben) != wert
                                 ? QString::number(Begrenzt(wert, unten, oben))
                                 : vorher.spinText;
    const krok::TSpielStand& s = f_->SpielStand();
    // The expectations build on each other: first the text, then the buttons, then the count taken
    // from that text, and last a game without a move in which all numbers are left.
    if (feld->text() != sollText)
        Melde(QStringLiteral("OK: Zahlenfeld %1 -> %2 statt %3")
                  .arg(Sichtbar(vorher.spinText), Sichtbar(feld->text()), Sichtbar(sollText)));
    else if (!f_->ZahlenPanel->isVisibleTo(f_))
        Melde(QStringLiteral("OK: die Zahlenknoepfe erscheinen nicht"));
    else if (s.ZahlenAnzahl() != Begrenzt(Wert(sollText, unten), unten, oben))
        Melde(QStringLiteral("OK mit %1 gab %2 Zahlen").arg(Sichtbar(sollText)).arg(s.ZahlenAnzahl()));
    else if (s.ZugNummer() != 0 || s.RestAnzahl() != s.ZahlenAnzahl())
        Melde(QStringLiteral("OK: ZugNummer %1, RestAnzahl %2").arg(s.ZugNummer()).arg(s.RestAnzahl()));
}

void TZufallsFahrer::NeuesSpiel() {
    const Bild vorher = Aufnehmen();
    QWidget* neu = f_->NeuButton;
    zielBeimKlick_ = nullptr;
    Klicke(neu, Irgendwo(neu), Qt::LeftButton, false);
    // Checked only if the button itself was hit. The text of the spin field is left out of the
    // comparison here, unlike after a return from the rules window.
    if (zielBeimKlick_ == neu && verstoss_.isEmpty())
        ErwarteNeuesSpiel(vorher, false, "Neues Spiel");
}

void TZufallsFahrer::RegelnZeigen() {
    QWidget* hilfe = f_->HilfeButton;
    zielBeimKlick_ = nullptr;
    Klicke(hilfe, Irgendwo(hilfe), Qt::LeftButton, false);
    // The click has been delivered, but showing and activating the rules window take further
    // events. Once it is active, Aktion records it in zuletzt_, which makes the next return to the
    // main window start a new game.
    Verarbeite();
    if (zielBeimKlick_ != hilfe || !verstoss_.isEmpty())
        return;
    if (!r_->isVisible())
        Melde(QStringLiteral("Regeln: das Regelfenster erscheint nicht"));
    else if (!QTest::qWaitForWindowActive(r_, 2000))
        Melde(QStringLiteral("Regeln: das Regelfenster wird nicht aktiv"));
}

void TZufallsFahrer::RegelnSchliessen() {
    // Has to be asked before closing. An inactive rules window takes no activation with it when it
    // goes, so no new game is expected in that case.
    const bool warAktiv = r_->isActiveWindow();
    const Bild vorher = Aufnehmen();
    Notiere(warAktiv ? QStringLiteral("aktives Regelfenster zu") : QStringLiteral("Regelfenster zu"));
    r_->close();
    Verarbeite();
    if (r_->isVisible()) {
        Melde(QStringLiteral("das Regelfenster bleibt offen"));
        return;
    }
    if (!warAktiv)
        return;
    // The activation passes to the main window, which by the activation rule
    // starts a new game.
    if (!QTest::qWaitForWindowActive(f_, 2000)) {
        Melde(QStringLiteral("nach dem Schliessen der Regeln wird das Hauptfenster nicht aktiv"));
        return;
    }
    // The return is used up with this; if the rules window stayed recorded, the next activation
    // would be expected to start yet another game.
    zuletzt_ = f_;
    ErwarteNeuesSpiel(vorher, true, "Schliessen des Regelfensters");
}

void TZufallsFahrer::ZurueckZumHauptfenster() {
    // When the main window is already active, there would be nothing to come back from, so the
    // other program is brought up first.
    if (f_->isActiveWindow())
        AnderesProgramm(); // a round trip through another program
    AktiviereHauptfenster();
}

// Leaves zuletzt_ alone, which holds nothing but the main or the rules window. A way from the
// rules through the other program to the main window is therefore still expected to start a new
// game.
void TZufallsFahrer::AnderesProgramm() {
    const Bild vorher = Aufnehmen();
    Notiere(QStringLiteral("anderes Programm aktiv"));
    fremd_->show();
    fremd_->activateWindow();
    Verarbeite();
    if (!QTest::qWaitForWindowActive(fremd_.get(), 2000)) {
        Melde(QStringLiteral("das andere Programm wird nicht aktiv"));
        return;
    }
    ErwarteUnveraendert(vorher, "Fokus an ein anderes Programm");
}

void TZufallsFahrer::GroesseAendern() {
    // A maximised window cannot be dragged to a size; the window manager
    // restores it first.
    if (f_->isMaximized()) {
        Notiere(QStringLiteral("showNormal()"));
        // Restoring is a step with its own expectation, so it gets its own picture; the one for
        // the resize is taken afterwards.
        const Bild maximiert = Aufnehmen();
        f_->showNormal();
        Verarbeite();
        ErwarteNachZustandswechsel(maximiert, "Wiederherstellen");
    }
    const Bild vorher = Aufnehmen();
    auto breite = [this] {
        // Forty of a hundred widths lie within 6 of the minimum, on either side, because the draw
        // of 0 to 12 is added to the minimum less 6. The others run from 0 to 1099. Widths below
        // the minimum are asked for on purpose: Pruefe demands that the window does not get
        // smaller.
        return Wurf(40) ? TForm1::kMinWidth - 6 + int(Zufall(13)) : int(Zufall(1100));
    };
    auto hoehe = [this] {
        return Wurf(40) ? TForm1::kMinHeight - 6 + int(Zufall(13)) : int(Zufall(900));
    };
    // Width and height are set alone, one after the other, or together through Qt's own resize, so
    // that the limits have to hold on each of these ways.
    switch (Zufall(4)) {
    case 0: {
        const int w = breite();
        Notiere(QStringLiteral("SetWidth(%1)").arg(w));
        f_->SetWidth(w);
        break;
    }
    case 1: {
        const int h = hoehe();
        Notiere(QStringLiteral("SetHeight(%1)").arg(h));
        f_->SetHeight(h);
        break;
    }
    case 2: {
        const int w = breite(), h = hoehe();
        Notiere(QStringLiteral("SetWidth(%1), SetHeight(%2)").arg(w).arg(h));
        f_->SetWidth(w);
        f_->SetHeight(h);
        break;
    }
    default: {
        const int w = breite(), h = hoehe();
        Notiere(QStringLiteral("resize(%1, %2)").arg(w).arg(h));
        f_->resize(w, h);
        break;
    }
    }
    Verarbeite();
    ErwarteUnveraendert(vorher, "Groessenaenderung");
}

void TZufallsFahrer::Verschieben() {
    if (f_->isMaximized()) {
        Notiere(QStringLiteral("showNormal()"));
        const Bild maximiert = Aufnehmen();
        f_->showNormal();
        Verarbeite();
        ErwarteNachZustandswechsel(maximiert, "Wiederherstellen");
    }
    const Bild vorher = Aufnehmen();
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    // On a screen 800 wide that starts at 0 this gives -350 to 849, so the window may hang over an
    // edge or leave the screen altogether. A left of less than -50 also leads to the centred
    // message that Schliesser computes.
    const int links = schirm.left() - 350 + int(Zufall(uint32_t(schirm.width() + 400)));
    const int oben = schirm.top() - 100 + int(Zufall(uint32_t(schirm.height() + 150)));
    Notiere(QStringLiteral("SetLeftTop(%1, %2)").arg(links).arg(oben));
    f_->SetLeftTop(links, oben);
    Verarbeite();
    ErwarteUnveraendert(vorher, "Verschieben");
}

void TZufallsFahrer::Maximieren() {
    const Bild vorher = Aufnehmen();
    f_->showMaximized();
    Verarbeite();
    ErwarteNachZustandswechsel(vorher, "Maximieren");
}

void TZufallsFahrer::Wiederherstellen() {
    // The window need not be maximised for this; restoring a normal window must leave the game
    // alone too.
    const Bild vorher = Aufnehmen();
    f_->showNormal();
    Verarbeite();
    ErwarteNachZustandswechsel(vorher, "Wiederherstellen");
}

// ---------------------------------------------------------------------------
// Expectations of single actions.

void TZufallsFahrer::ErwarteUnveraendert(const Bild& vorher, const char* wobei) {
    // The earlier picture makes the comparison so that the message reads in the right direction.
    // The text of the spin field is included.
    const QString u = vorher.Unterschied(Aufnehmen(), true);
    if (!u.isEmpty())
        Melde(QStringLiteral("%1 aendert das Spiel: %2").arg(QLatin1String(wobei), u));
}

// Checks two things after maximising or restoring: that the change itself left the game alone, and
// that the next input does what the last used window calls for.
void TZufallsFahrer::ErwarteNachZustandswechsel(const Bild& vorher, const char* wobei) {
    // Windows activates a window that it maximises; X11 window managers leave
    // the focus where it was or hand it around. Either way that is the
    // window system's doing, which starts no game.
    ErwarteUnveraendert(vorher, wobei);
    // The user's next input decides: a wheel turn over the window that has
    // the focus, where it changes nothing. Input to the main window while the
    // rules window was had last is the return from it, a new game.
    QWindow* fokus = QGuiApplication::focusWindow();
    // Must be settled before the wheel event, which can itself start the new game and is followed
    // by the change of zuletzt_. Without any focus window this is false and the wheel goes to the
    // main window's panel, where nothing may change.
    const bool rueckkehr = zuletzt_ == r_ && fokus == f_->windowHandle();
    QWidget* ziel = fokus == r_->windowHandle() ? static_cast<QWidget*>(r_) : f_->Panel1;
    // A second picture, so that a change is blamed on the wheel and not on the change of state
    // before it.
    const Bild davor = Aufnehmen();
    Notiere(QStringLiteral("Rad auf %1").arg(Steuername(ziel)));
    const QPointF mitte = QRectF(ziel->rect()).center();
    QWheelEvent rad(mitte, ziel->mapToGlobal(mitte), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system and not from the program, which makes it
    // count as input of the user.
    QSpontaneKeyEvent::setSpontaneous(&rad);
    QApplication::sendEvent(ziel, &rad);
    Verarbeite();
    if (rueckkehr) {
        zuletzt_ = f_;
        Notiere(QStringLiteral("Hauptfenster aktiv (vom Regelfenster)"));
        ++ergebnis_.ereignisse[int(Ereignis::RueckkehrVomRegelfenster)];
        ErwarteNeuesSpiel(davor, true, "Eingabe nach dem Zustandswechsel");
    } else {
        ErwarteUnveraendert(davor, "Eingabe nach dem Zustandswechsel");
    }
}

// A new game means: count entry shown, move number and totals at 0, the log empty. The count and
// the free numbers must still be those of the old game, since it is the next OK that sets them.
// The first deviation found is the one reported.
void TZufallsFahrer::ErwarteNeuesSpiel(const Bild& vorher, bool spinTextBleibt, const char* wobei) {
    const Bild b = Aufnehmen();
    QString fehler;
    if (!b.eingabe || b.panel)
        fehler = QStringLiteral("die Zahleneingabe wird nicht gezeigt");
    else if (b.zug != 0 || b.spieler != 0 || b.krok != 0)
        fehler = QStringLiteral("Zug %1, Summen %2/%3").arg(b.zug).arg(b.spieler).arg(b.krok);
    else if (b.labelSpieler != QLatin1String("0") || b.labelKrok != QLatin1String("0"))
        fehler = QStringLiteral("Summen zeigen %1/%2").arg(b.labelSpieler, b.labelKrok);
    else if (b.anzahl != vorher.anzahl || b.rest != vorher.rest || b.frei != vorher.frei)
        fehler = QStringLiteral("die freien Zahlen aenderten sich");
    else if (spinTextBleibt && b.spinText != vorher.spinText)
        fehler = QStringLiteral("Zahlenfeld %1 -> %2").arg(Sichtbar(vorher.spinText), Sichtbar(b.spinText));
    else
        for (const QString& zelle : b.protokoll)
            if (!zelle.isEmpty()) {
                fehler = QStringLiteral("das Protokoll ist nicht leer");
                break;
            }
    if (!fehler.isEmpty())
        Melde(QStringLiteral("%1 beginnt kein neues Spiel: %2").arg(QLatin1String(wobei), fehler));
}

// ---------------------------------------------------------------------------
// What a person could see go wrong.

QString TZufallsFahrer::Pruefe() const {
    // Returns the first thing that is wrong, or an empty text. The order is deliberate: windows
    // first, then the state, then the log, since the later checks rely on the earlier ones, such
    // as a count within range before buttons are compared with it.
    if (!f_->isVisible())
        return QStringLiteral("das Hauptfenster ist zu: das Programm hat sich beendet");
    if (QWidget* m = QApplication::activeModalWidget())
        return QStringLiteral("ein modales Fenster ist offen: %1").arg(Steuername(m));
    // This also finds a message that is open without being the active modal window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMessageBox*>(w))
            return QStringLiteral("eine Nachricht ist offen");
    if (QApplication::activePopupWidget())
        return QStringLiteral("ein Kontextmenue ist offen");

    if (f_->Width() < TForm1::kMinWidth || f_->Height() < TForm1::kMinHeight)
        return QStringLiteral("das Hauptfenster ist %1 x %2, kleiner als erlaubt").arg(f_->Width()).arg(f_->Height());

    const bool eingabe = f_->GroupBox->isVisibleTo(f_);
    const bool panel = f_->ZahlenPanel->isVisibleTo(f_);
    // Exactly one of the two must be shown; both and neither are equally wrong.
    if (eingabe == panel)
        return QStringLiteral("GroupBox %1 und ZahlenPanel %2 gezeigt").arg(eingabe).arg(panel);

    const krok::TSpielStand& s = f_->SpielStand();
    const int n = s.ZahlenAnzahl();
    const int z = s.ZugNummer();

    // The totals under the log, shown whole.
    if (f_->LabelSpielerSumme->text() != QString::number(s.SpielerSumme()))
        return QStringLiteral("LabelSpielerSumme zeigt %1, SpielerSumme ist %2")
            .arg(f_->LabelSpielerSumme->text()).arg(s.SpielerSumme());
    if (f_->LabelKrokSumme->text() != QString::number(s.KrokSumme()))
        return QStringLiteral("LabelKrokSumme zeigt %1, KrokSumme ist %2")
            .arg(f_->LabelKrokSumme->text()).arg(s.KrokSumme());
    for (const TLabel* l : {f_->LabelSpielerSumme, f_->LabelKrokSumme}) {
        if (!l->isVisible())
            return QStringLiteral("%1 ist nicht zu sehen").arg(l->objectName());
        // Two ways to be cut off: the label reaches out of its panel, or its text is wider than
        // the label.
        if (!f_->SummenPanel->rect().contains(l->geometry()) ||
            l->width() < l->fontMetrics().horizontalAdvance(l->text()))
            return QStringLiteral("%1 %2 zeigt %3 nicht ganz").arg(l->objectName(), Rechteck(l->geometry()), l->text());
    }
    if (f_->LabelSpielerSumme->geometry().right() >= f_->Label3->geometry().left())
        return QStringLiteral("LabelSpielerSumme reicht in Label3");

    if (panel) {
        // The range is secured before the replay further down starts a game with this count.
        if (n < 1 || n > krok::kGroessteZahl)
            return QStringLiteral("ZahlenAnzahl %1 bei gezeigtem ZahlenPanel").arg(n);
        int benutzt = 0;
        for (int k = 1; k <= krok::kGroessteZahl; ++k) {
            const QPushButton* b = f_->Button(k);
            const bool sichtbar = b->isVisibleTo(f_);
            // With 14 numbers, buttons 1 to 14 must be shown and 15 onwards hidden.
            if (sichtbar != (k <= n))
                return QStringLiteral("Knopf %1 ist %2 bei %3 Zahlen").arg(k)
                    .arg(sichtbar ? QStringLiteral("sichtbar") : QStringLiteral("versteckt")).arg(n);
            if (k > n)
                continue;
            if (b->isEnabled() != s.ZahlFrei(k))
                return QStringLiteral("Knopf %1 ist %2, die Zahl ist %3").arg(k)
                    .arg(b->isEnabled() ? QStringLiteral("an") : QStringLiteral("aus"),
                         s.ZahlFrei(k) ? QStringLiteral("frei") : QStringLiteral("benutzt"));
            if (b->text() != QString::number(k))
                return QStringLiteral("Knopf %1 zeigt %2").arg(k).arg(Sichtbar(b->text()));
            if (!f_->ZahlenPanel->rect().contains(b->geometry()))
                return QStringLiteral("Knopf %1 %2 ragt aus dem ZahlenPanel").arg(k).arg(Rechteck(b->geometry()));
            if (!s.ZahlFrei(k))
                benutzt += k;
        }
        // Every used number must have gone to one of the two sides. If 1, 2, 5 and 10 are used,
        // they add up to 18, so totals of 10 and 8 fit, while 10 and 7 would mean that a number
        // got lost.
        if (benutzt != s.SpielerSumme() + s.KrokSumme())
            return QStringLiteral("Summen %1 + %2, benutzte Zahlen ergeben %3")
                .arg(s.SpielerSumme()).arg(s.KrokSumme()).arg(benutzt);
    } else if (z != 0 || s.SpielerSumme() != 0 || s.KrokSumme() != 0) {
        return QStringLiteral("Zahleneingabe gezeigt, aber Zug %1, Summen %2/%3")
            .arg(z).arg(s.SpielerSumme()).arg(s.KrokSumme());
    }

    // The log: headers, row labels, one filled row per move and nothing below.
    const TStringGrid* g = f_->StringGrid;
    if (g->Cells(0, 0).trimmed() != QLatin1String("Zug") || g->Cells(1, 0).trimmed() != QLatin1String("Spieler") ||
        g->Cells(2, 0).trimmed() != QLatin1String("Krok"))
        return QStringLiteral("Protokollkopf %1 | %2 | %3")
            .arg(Sichtbar(g->Cells(0, 0)), Sichtbar(g->Cells(1, 0)), Sichtbar(g->Cells(2, 0)));
    for (int r = 1; r <= krok::kGroessteZahl; ++r) {
        if (g->Cells(0, r).trimmed() != QString::number(r))
            return QStringLiteral("Zeile %1 heisst %2").arg(r).arg(Sichtbar(g->Cells(0, r)));
        // Column 1 may be empty for a played row, when the number went to Krok; column 2 may not.
        if (r <= z && g->Cells(2, r).trimmed().isEmpty())
            return QStringLiteral("Zeile %1 von %2 Zuegen ist leer").arg(r).arg(z);
        if (r > z && (!g->Cells(1, r).isEmpty() || !g->Cells(2, r).isEmpty()))
            return QStringLiteral("Zeile %1 nach %2 Zuegen zeigt %3 | %4").arg(r).arg(z)
                .arg(Sichtbar(g->Cells(1, r)), Sichtbar(g->Cells(2, r)));
    }
    // Its current cell is a data cell, and its scroll bar stands at the rows shown.
    if (g->Col() < g->FixedCols() || g->Col() >= g->ColCount() || g->Row() < g->FixedRows() ||
        g->Row() >= g->RowCount())
        return QStringLiteral("die aktuelle Zelle des Protokolls ist (%1,%2)").arg(g->Col()).arg(g->Row());
    const QScrollBar* leiste = g->verticalScrollBar();
    // The scroll bar counts in rows, so its value can be compared directly with the top row.
    if (leiste->value() != g->TopRow() || g->TopRow() < leiste->minimum() || g->TopRow() > leiste->maximum())
        return QStringLiteral("Protokoll ab Zeile %1, die Bildlaufleiste steht auf %2 (%3..%4)")
            .arg(g->TopRow()).arg(leiste->value()).arg(leiste->minimum()).arg(leiste->maximum());
    if (panel) {
        // The moves of the log, played again, give the game on the screen.
        krok::TSpielStand nach;
        // A fresh state is played alongside and does not touch the real game.
        nach.SpielStarten(n);
        for (int r = 1; r <= z; ++r) {
            const QString spieler = g->Cells(1, r).trimmed();
            QList<int> krokZahlen;
            // "1, 2, 5" gives three numbers. A part that is no number, an empty one included,
            // makes the whole row invalid.
            for (const QString& teil : g->Cells(2, r).trimmed().split(QStringLiteral(", "))) {
                bool ok = false;
                krokZahlen << teil.toInt(&ok);
                if (!ok)
                    return QStringLiteral("Zeile %1: %2 ist keine Zahlenliste").arg(r).arg(Sichtbar(g->Cells(2, r)));
            }
            bool ok = true;
            // The chosen number stands in column 1 if the player got it. If that is empty, the
            // number itself went to Krok, so column 2 must hold exactly one number; with several
            // or none the -1 fails the range test on the next line.
            const int k = spieler.isEmpty() ? (krokZahlen.size() == 1 ? krokZahlen.first() : -1) : spieler.toInt(&ok);
            if (!ok || k < 1 || k > n || !nach.ZahlFrei(k))
                return QStringLiteral("Zeile %1: %2 | %3 ist kein moeglicher Zug").arg(r)
                    .arg(Sichtbar(g->Cells(1, r)), Sichtbar(g->Cells(2, r)));
            const krok::TZugErgebnis e = nach.SpielerZieht(k);
            const QList<int> teiler(e.KrokTeiler.begin(), e.KrokTeiler.end());
            // The first comparison is true when the two contradict each other: the player got the
            // number but column 1 is empty, or the other way round. For a number of the player the
            // list in column 2 must also match what the replay gave Krok, order included.
            if (e.FuerSpieler == spieler.isEmpty() || (e.FuerSpieler && teiler != krokZahlen))
                return QStringLiteral("Zeile %1: %2 | %3 passt nicht zum Zug auf %4").arg(r)
                    .arg(Sichtbar(g->Cells(1, r)), Sichtbar(g->Cells(2, r))).arg(k);
        }
        if (nach.SpielerSumme() != s.SpielerSumme() || nach.KrokSumme() != s.KrokSumme())
            return QStringLiteral("das Protokoll ergibt %1/%2, das Spiel %3/%4").arg(nach.SpielerSumme())
                .arg(nach.KrokSumme()).arg(s.SpielerSumme()).arg(s.KrokSumme());
        // Equal totals could still come from different numbers, so the free ones are compared one
        // by one.
        for (int k = 1; k <= n; ++k)
            if (nach.ZahlFrei(k) != s.ZahlFrei(k))
                return QStringLiteral("das Protokoll laesst %1 %2").arg(k)
                    .arg(nach.ZahlFrei(k) ? QStringLiteral("frei") : QStringLiteral("benutzt"));
    }

    // The spin field.
    // The count field holds two characters at most, whatever was typed or pasted.
    const QString feld = f_->SpinEdit->text();
    // Counted in UTF-16 units, so a single emoji already fills the field.
    if (feld.size() > 2)
        return QStringLiteral("das Zahlenfeld haelt %1 (%2 Zeichen)").arg(Sichtbar(feld)).arg(feld.size());
    if (HatHalbesZeichen(feld))
        return QStringLiteral("das Zahlenfeld haelt ein halbes Zeichen: %1").arg(Sichtbar(feld));

    // Keys never go to a control the player cannot see or use.
    if (const QWidget* fokus = QApplication::focusWidget(); fokus && fokus->window() == f_ &&
        (!fokus->isVisible() || !fokus->isEnabled()))
        return QStringLiteral("%1 hat den Fokus, ist aber %2").arg(Steuername(fokus))
            .arg(fokus->isVisible() ? QStringLiteral("abgeschaltet") : QStringLiteral("versteckt"));

    // The layout: the controls inside the client area, one below the other.
    const QRect innen = f_->rect();
    QWidget* unten = eingabe ? static_cast<QWidget*>(f_->GroupBox) : f_->ZahlenPanel;
    // Listed from top to bottom; the comparison of neighbours below depends on this order. The
    // rectangles are relative to each widget's parent, so the test against the window holds for
    // its direct children.
    const QWidget* stapel[] = {f_->Panel1, f_->StringGrid, f_->SummenPanel, unten};
    for (const QWidget* w : stapel)
        if (!innen.contains(w->geometry()))
            return QStringLiteral("%1 %2 liegt nicht im Fenster %3").arg(w->objectName(), Rechteck(w->geometry()), Rechteck(innen));
    for (size_t i = 1; i < std::size(stapel); ++i)
        if (stapel[i - 1]->geometry().bottom() >= stapel[i]->geometry().top())
            return QStringLiteral("%1 %2 ueberdeckt %3 %4").arg(stapel[i - 1]->objectName(), Rechteck(stapel[i - 1]->geometry()),
                                                             stapel[i]->objectName(), Rechteck(stapel[i]->geometry()));
    return QString();
}

// ---------------------------------------------------------------------------
// One action and the run.

void TZufallsFahrer::Aktion(long index) {
    // Kept in a member because the watchdog and the report need the number of the action as well.
    index_ = index;
    beschreibung_.clear();

    // Which kinds make sense depends on what is on the screen.
    int punkte[kArten] = {};
    int summe = 0;
    for (const TGewicht& g : kGewichte) {
        int p = g.punkte;
        if (g.art == Art::RegelnSchliessen && !r_->isVisible())
            p = 0;
        // Tripled while another window is in front, so that the run finds its way back to the main
        // window and does not spend its actions elsewhere.
        if (g.art == Art::ZurueckZumHauptfenster && !f_->isActiveWindow())
            p *= 3;
        punkte[int(g.art)] = p;
        // The table adds up to 100. A closed rules window takes 2 away, an inactive main window
        // adds 6, so the draw has to be made from the real sum.
        summe += p;
    }
    uint32_t wurf = Zufall(uint32_t(summe));
    // A start value for safety's sake; the draw is smaller than the sum, so the loop finds a slot.
    art_ = Art::KlickAufZahl;
    for (int a = 0; a < kArten; ++a) {
        // With 20 and 12 points in the first two slots, a draw of 25 passes the first, is reduced
        // to 5 and then falls into the second. A slot with 0 points can never be hit.
        if (wurf < uint32_t(punkte[a])) {
            art_ = Art(a);
            break;
        }
        wurf -= uint32_t(punkte[a]);
    }

    // How a message or menu that the action opens gets closed, drawn before
    // the action whether one opens or not.
    schliessart_ = Schliessen(Zufall(kSchliessArten));
    // Stored undivided, since the number of entries is not known until a menu opens; Schliesser
    // reduces it then.
    menuewahl_ = rng_();
    nachrichten_ = 0;
    nachrichtText_.clear();
    nachrichtFehler_.clear();
    endeErwartet_ = false;
    wache_->schliessversuche = 0;
    // Taken before the timer starts and before any input, as the judgement at the end compares
    // against it.
    const Bild vorher = Aufnehmen();

    aktionsBeginn_ = QDateTime::currentMSecsSinceEpoch();
    // Started before the input, because a message holds up the call that opened it and only this
    // timer can close it.
    schliesser_->start();
    switch (art_) {
    case Art::KlickAufZahl: KlickAufZahl(); break;
    case Art::KlickAufSteuerelement: KlickAufSteuerelement(); break;
    case Art::KlickInsProtokoll: KlickInsProtokoll(); break;
    case Art::Mausrad: Mausrad(); break;
    case Art::Taste: Taste(); break;
    case Art::Zeichen: Zeichen(); break;
    case Art::AnzahlEingeben: AnzahlEingeben(); break;
    case Art::Einfuegen: Einfuegen(); break;
    case Art::OkKlicken: OkKlicken(); break;
    case Art::NeuesSpiel: NeuesSpiel(); break;
    case Art::Regeln: RegelnZeigen(); break;
    case Art::RegelnSchliessen: RegelnSchliessen(); break;
    case Art::ZurueckZumHauptfenster: ZurueckZumHauptfenster(); break;
    case Art::AnderesProgramm: AnderesProgramm(); break;
    case Art::GroesseAendern: GroesseAendern(); break;
    case Art::Verschieben: Verschieben(); break;
    case Art::Maximieren: Maximieren(); break;
    case Art::Wiederherstellen: Wiederherstellen(); break;
    }
    // Comes before the timer is stopped, so that a message or menu that opens late is still dealt
    // with.
    Verarbeite();
    schliesser_->stop();
    ++ergebnis_.proArt[int(art_)];

    if (QWidget* aktiv = QApplication::activeWindow(); aktiv == f_ || aktiv == r_)
        zuletzt_ = aktiv;

    const Bild nachher = Aufnehmen();
    // Moves are counted only within one game: a different count of numbers means another one, and
    // after a new game the move number has gone down.
    if (nachher.zug > vorher.zug && nachher.anzahl == vorher.anzahl)
        ergebnis_.zuege += nachher.zug - vorher.zug;

    // Whatever the action left open is reported first, then closed.
    if (const QString p = Pruefe(); !p.isEmpty() && verstoss_.isEmpty()) {
        Melde(p);
        // Closing comes after the check, which would otherwise no longer see the open window.
        RaeumeAuf();
    }
    if (!nachrichtFehler_.isEmpty())
        Melde(nachrichtFehler_);

    // "Ende" closes the main window, and nothing else does.
    if (endeErwartet_ && wache_->schliessversuche > 0)
        ++ergebnis_.ereignisse[int(Ereignis::EndeGeklickt)];
    // Both directions are wrong: an expected close that did not happen and a close that nobody
    // asked for.
    if (endeErwartet_ != (wache_->schliessversuche > 0))
        Melde(endeErwartet_ ? QStringLiteral("Ende schliesst das Hauptfenster nicht")
                            : QStringLiteral("das Hauptfenster wurde ohne Ende geschlossen (%1 mal)")
                                  .arg(wache_->schliessversuche));

    // The end message comes exactly with the move that uses the last free
    // number, and shows the verdict on the game.
    const bool geradeBeendet = nachher.Vorbei() && !(vorher.Vorbei() && vorher.zug == nachher.zug);
    // geradeBeendet is false for a game that was over before and still stands at the same move, so
    // a finished game that stays on the screen asks for no further message. One message is due in
    // the action that ends a game, none in any other.
    if (nachrichten_ != (geradeBeendet ? 1 : 0)) {
        Melde(QStringLiteral("%1 Spielende-Nachrichten; danach %2, Zug %3, RestAnzahl %4")
                  .arg(nachrichten_)
                  .arg(nachher.eingabe ? QStringLiteral("Zahleneingabe gezeigt") : QStringLiteral("Zahlenknoepfe gezeigt"))
                  .arg(nachher.zug).arg(nachher.rest));
    } else if (geradeBeendet) {
        ++ergebnis_.spieleBeendet;
        QString soll = QString::fromStdString(krok::SpielEndeText(f_->SpielStand()));
        // The game's text can separate lines with a carriage return, which is compared here as a
        // line feed.
        soll.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (nachrichtText_ != soll)
            Melde(QStringLiteral("die Nachricht zeigt %1 statt %2").arg(Sichtbar(nachrichtText_), Sichtbar(soll)));
        // Afterwards the main window is active again, with the focus on a
        // control that can take it.
        QWidget* fokus = QApplication::focusWidget();
        if (!f_->isActiveWindow())
            Melde(QStringLiteral("nach der Nachricht ist das Hauptfenster nicht aktiv"));
        else if (!fokus || fokus->window() != f_ || !fokus->isVisible() || !fokus->isEnabled())
            Melde(QStringLiteral("nach der Nachricht hat %1 den Fokus").arg(Steuername(fokus)));
    }

    // A move only from a number button that could be clicked, one per action.
    if (vorher.panel && nachher.panel && nachher.anzahl == vorher.anzahl && nachher.zug > vorher.zug) {
        // The move number is also the row of the latest move in the log. Its number stands in
        // column 1, or alone in column 2 if it went to Krok; a list there reads as 0 and is
        // reported.
        const int z = nachher.zug;
        const QString spieler = f_->StringGrid->Cells(1, z).trimmed();
        const int k = spieler.isEmpty() ? f_->StringGrid->Cells(2, z).trimmed().toInt() : spieler.toInt();
        // The row shows just the latest move, so with several moves at once the question about the
        // button would be put to the wrong one; the count is therefore judged first.
        if (nachher.zug - vorher.zug > 1)
            Melde(QStringLiteral("%1 Zuege in einer Aktion").arg(nachher.zug - vorher.zug));
        else if (k < 1 || k > krok::kGroessteZahl || !vorher.klickbar[k])
            Melde(QStringLiteral("Zug auf %1, dessen Knopf nicht klickbar war").arg(k));
    }
}

// Plays up to the given number of actions and stops after the first one with a violation. The
// object can be used for several runs, one after another, because everything a run leaves in it is
// set back here or in Grundstellung.
TLaufErgebnis TZufallsFahrer::Laufe(uint32_t startwert, long aktionen) {
    ergebnis_ = TLaufErgebnis{};
    ergebnis_.startwert = startwert;
    ergebnis_.spur = 14695981039346656037ULL;
    // Seeded once per run. Grundstellung draws nothing, so the first random number belongs to the
    // first action.
    rng_.seed(startwert);
    verlauf_.clear();
    verstoss_.clear();
    // Marks the time before the first action; the report then speaks of Grundstellung, and the
    // replay count comes out as 0.
    index_ = -1;
    art_ = Art::KlickAufZahl;
    beschreibung_ = QStringLiteral("Grundstellung");
    Grundstellung();
    // Checked once before any input, so that a fault in the starting position is not blamed on the
    // first action.
    if (const QString p = Pruefe(); !p.isEmpty())
        Melde(QStringLiteral("Grundstellung: ") + p);

    // Set, every action is written to stderr as it is taken.
    const bool alleZeigen = qEnvironmentVariableIsSet("KROK_ZUFALL_AUSGABE");
    for (long i = 0; i < aktionen && verstoss_.isEmpty(); ++i) {
        Aktion(i);
        // The action that caused a violation is counted as well, as the loop looks at the
        // violation only at its next turn.
        ++ergebnis_.aktionen;
        verlauf_.push_back(QStringLiteral("#%1 %2: %3").arg(i).arg(QLatin1String(Name(art_)), beschreibung_));
        if (alleZeigen)
            std::fprintf(stderr, "%s\n", qPrintable(verlauf_.back()));
        // Every action flows into the hash, even those later dropped from the history, so two runs
        // that played alike can be compared by one number. The multiplication is meant to wrap,
        // which is well defined for unsigned integers.
        for (const QChar c : verlauf_.back()) // FNV-1a over the UTF-16 units
            ergebnis_.spur = (ergebnis_.spur ^ c.unicode()) * 1099511628211ULL;
        // Holds the history to the last kVerlauf lines, so that long runs do not keep growing and
        // the report stays readable.
        if (verlauf_.size() > kVerlauf)
            verlauf_.pop_front();
    }

    if (!verstoss_.isEmpty()) {
        // At most 1, since the run ends with the first violation.
        ergebnis_.verstoesse = 1;
        QString b = QStringLiteral("Startwert %1, Aktion %2 (%3): %4\n").arg(startwert).arg(index_)
                        .arg(QLatin1String(index_ >= 0 ? Name(art_) : "Grundstellung"), verstoss_);
        // Actions count from 0, so if action 41 fails, 42 have to be played to reach it. Both
        // places marked %2 are filled by the same value.
        b += QStringLiteral("Nachspielen: KROK_ZUFALL_STARTWERT=%1 KROK_ZUFALL_AKTIONEN=%2 zufall_test, oder soak %2 %1\n")
                 .arg(startwert).arg(index_ + 1);
        b += QStringLiteral("Die letzten Aktionen:\n");
        for (const QString& v : verlauf_)
            b += QStringLiteral("  ") + v + QLatin1Char('\n');
        ergebnis_.bericht = b;
        // Leaves no popup or modal window behind for the caller or the next run.
        RaeumeAuf();
    }
    return ergebnis_;
}

} // namespace zufall
