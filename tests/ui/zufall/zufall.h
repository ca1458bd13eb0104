// A seeded random player for the real windows: mouse, keyboard, clipboard and window moves, each followed by a check of what the player sees.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <random>

class TForm1;
class TRegeln;
class QTimer;

namespace zufall {

// The kinds of action the driver takes, each as a person could.
enum class Art {
    KlickAufZahl,          // a click on a number button: a free one while the panel is shown
    KlickAufSteuerelement, // a click (any mouse button, maybe double) where a control lies, shown or not
    KlickInsProtokoll,     // a click into a cell of the log, the header or its scroll bar
    Mausrad,               // the wheel turned over the log
    Taste,                 // Enter, Escape, Tab, arrows, page keys, Home, End, ... to the active window
    Zeichen,               // a digit, letter, umlaut, sign, blank or the decimal separator typed
    AnzahlEingeben,        // a click into the spin field, Ctrl+A and a count typed
    Einfuegen,             // a text put on the clipboard and pasted with Ctrl+V
    OkKlicken,             // a click on OK
    NeuesSpiel,            // a click on "Neues Spiel"
    Regeln,                // a click on "Regeln"
    RegelnSchliessen,      // the rules window's close box
    ZurueckZumHauptfenster, // the main window activated again
    AnderesProgramm,       // another program's window takes the focus
    GroesseAendern,        // Width, Height or a plain resize, also below the minimum
    Verschieben,           // the window dragged elsewhere, also partly off the screen
    Maximieren,
    Wiederherstellen,
};
inline constexpr int kArten = static_cast<int>(Art::Wiederherstellen) + 1;
const char* Name(Art art);

// The ways the end-of-game message gets closed.
enum class Schliessen { OkKnopf, Enter, Escape, Schliessfeld };
inline constexpr int kSchliessArten = 4;

// Rare situations a run should reach, counted so that a test can tell that
// the runs got there.
enum class Ereignis {
    EndeGeklickt,           // "Ende" clicked or pressed, the close refused
    RueckkehrVomRegelfenster, // the main window activated while the rules window had the focus last
    Kontextmenue,           // a context menu opened (and an entry chosen or dismissed)
    EinfuegenInsZahlenfeld, // Ctrl+V with the focus in the spin field
    DruckVorAktivierung,    // a press on the inactive main window, its release after the activation
};
inline constexpr int kEreignisse = static_cast<int>(Ereignis::DruckVorAktivierung) + 1;
const char* Name(Ereignis ereignis);

struct TLaufErgebnis {
    uint32_t startwert = 0;
    long aktionen = 0;      // actions taken
    long spieleBeendet = 0; // end messages shown, checked and closed
    long zuege = 0;         // moves made
    long verstoesse = 0;    // 0, or 1: a run stops at its first violation
    QString bericht;        // the violation: seed, action, what went wrong, the last actions
    std::array<long, kArten> proArt{};
    std::array<long, kSchliessArten> proSchliessart{};
    std::array<long, kEreignisse> ereignisse{};
    uint64_t spur = 0;      // a hash of every action as taken: equal runs have equal traces
};

// Drives the program's two windows (created as the program creates them, the
// main window shown) through random actions from a std::mt19937 with the given
// seed. Every run starts from the same position (Grundstellung), so a seed and
// an action count replay a run exactly.
//
// Closing the main window would end the program; the driver refuses that close
// (after counting it) so that the run can go on, and reports any close that no
// click on "Ende" asked for.
class TZufallsFahrer {
public:
    TZufallsFahrer(TForm1* hauptfenster, TRegeln* regeln);
    ~TZufallsFahrer();
    TZufallsFahrer(const TZufallsFahrer&) = delete;
    TZufallsFahrer& operator=(const TZufallsFahrer&) = delete;

    // Runs `aktionen` actions from the start position with the given seed;
    // stops after the first action that breaks an invariant.
    TLaufErgebnis Laufe(uint32_t startwert, long aktionen);

    // What a person could see go wrong right now; empty while all is well.
    QString Pruefe() const;

    // The start position of every run: rules window and the other program
    // hidden, main window active at its design size, count entry with "14",
    // the last game's numbers all free, focus on OK, clipboard empty.
    void Grundstellung();

    // How many actions of the report's history are kept.
    static constexpr int kVerlauf = 20;

private:
    struct Bild;
    class Wache;

    uint32_t Zufall(uint32_t n); // 0 .. n-1
    bool Wurf(int prozent);

    void Aktion(long index);
    void Notiere(const QString& text);
    void Melde(const QString& was);

    // The actions.
    void KlickAufZahl();
    void KlickAufSteuerelement();
    void KlickInsProtokoll();
    void Mausrad();
    void Taste();
    void Zeichen();
    void AnzahlEingeben();
    void Einfuegen();
    void OkKlicken();
    void NeuesSpiel();
    void RegelnZeigen();
    void RegelnSchliessen();
    void ZurueckZumHauptfenster();
    void AnderesProgramm();
    void GroesseAendern();
    void Verschieben();
    void Maximieren();
    void Wiederherstellen();

    // A click at `lokal` of `steuer`, landing on whatever is shown there.
    void Klicke(QWidget* steuer, QPoint lokal, Qt::MouseButton knopf, bool doppelt);
    void KlickeMitte(QWidget* steuer) { Klicke(steuer, steuer->rect().center(), Qt::LeftButton, false); }
    // A key to the active window, as the keyboard delivers it.
    void Tippe(Qt::Key taste, const QString& text, Qt::KeyboardModifiers mods);
    // Activates the main window as a window manager does on a click, and
    // checks the activation rule.
    bool AktiviereHauptfenster();
    QPoint Irgendwo(const QWidget* w);
    QWidget* ZufaelligesSteuerelement();

    // What the closer does with a modal message or a popup menu.
    void Schliesser();
    void RaeumeAuf();
    void Verarbeite();

    Bild Aufnehmen() const;
    void ErwarteUnveraendert(const Bild& vorher, const char* wobei);
    void ErwarteNeuesSpiel(const Bild& vorher, bool spinTextBleibt, const char* wobei);
    // After a change of the main window's state (maximised, restored), and
    // the user's next input after it.
    void ErwarteNachZustandswechsel(const Bild& vorher, const char* wobei);

    TForm1* f_;
    TRegeln* r_;
    std::unique_ptr<QWidget> fremd_; // stands for another program's window
    std::unique_ptr<Wache> wache_;
    std::unique_ptr<QTimer> schliesser_;
    std::mt19937 rng_;

    // The run.
    TLaufErgebnis ergebnis_;
    long index_ = 0;
    Art art_ = Art::KlickAufZahl;
    QString beschreibung_;
    std::deque<QString> verlauf_;
    QString verstoss_;

    // Which of the program's windows had the focus last, by the driver's own
    // account.
    QPointer<QWidget> zuletzt_;

    // Per action: how the closer treats a message or popup, and what it saw.
    Schliessen schliessart_ = Schliessen::OkKnopf;
    uint32_t menuewahl_ = 0;
    int nachrichten_ = 0;
    QString nachrichtText_;
    QString nachrichtFehler_;
    bool nachrichtGeschlossen_ = true;
    bool imSchliesser_ = false;
    qint64 aktionsBeginn_ = 0;
    bool endeErwartet_ = false;
    int beeps_ = 0;
    // Of the last click: the control it landed on, and which had the focus
    // when the mouse button went down.
    QPointer<QWidget> zielBeimKlick_;
    QPointer<QWidget> fokusBeimKlick_;
};

} // namespace zufall
