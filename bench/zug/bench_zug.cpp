// Times moves on the main window: from a number's click until the log, the buttons and both totals are painted.
//
// The window is created as the program creates it and runs on the offscreen
// platform. Each game starts with "Neues Spiel", the count 50 and OK, then
// clicks numbers in a given order; a number that is no longer free is
// skipped, and once the order is used up the numbers still free are clicked
// in ascending order, so every game runs to its end.
//
// When a move counts as painted: a click only marks the changed controls
// dirty, and the window paints them when it handles the UpdateRequest that
// Qt posts to it. That is what a player waits for, so a move is timed from
// the click until the main window has handled that UpdateRequest (after the
// click returns, the posted events are delivered at once, as the event loop
// would). Forcing a whole-window repaint() instead would time painting that
// the program never does; --malen voll does it anyway, as an upper bound.
//
// The last move opens the end message inside the click (a modal
// QMessageBox). Its time is left out: the move counts from the click until
// the message starts to be built (the first child added to the main window)
// plus the main window's own painting, which happens in the message's event
// loop; a zero-delay timer armed before the click finds the open message,
// delivers the main window's pending paint if it has not run yet, and closes
// the message. How long the message took until its loop ran is printed on
// its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "UKrok.h"
#include "URegeln.h"
#include "forms/tapplication.h"

namespace {

long long Jetzt() {
    static QElapsedTimer uhr = [] {
        QElapsedTimer u;
        u.start();
        return u;
    }();
    return uhr.nsecsElapsed();
}

double Ms(long long ns) { return static_cast<double>(ns) / 1e6; }

// What the event delivery saw during one move.
struct Beobachtung {
    bool aktiv = false;
    bool letzterZug = false;
    // Set once the click's handler has done its work (the click has
    // returned, or the end message starts): the UpdateRequests from then on
    // paint the move's changes. Those before belong to the click itself:
    // a mouse press and release repaint the button at once.
    bool nachDemKlick = false;
    int updates = 0;               // UpdateRequests the main window handled after the click
    long long malzeit = 0;         // ns spent handling them
    long long gemaltUm = 0;        // when the first of them was done
    long long meldungBeginnt = 0;  // the end message's first child event on the main window
    int paints = 0;                // paint events of the main window's widgets, click included
    std::map<QString, int> gemalt; // by object name, with --ereignisse
    bool namenMerken = false;
};

Beobachtung beobachtung;

// The program's application object, with the event delivery timed where a
// move's painting happens.
class BenchApplication : public TApplication {
public:
    using TApplication::TApplication;

    bool notify(QObject* empfaenger, QEvent* e) override {
        Beobachtung& b = beobachtung;
        if (!b.aktiv)
            return TApplication::notify(empfaenger, e);
        if (b.letzterZug && empfaenger == Form1 && e->type() == QEvent::ChildAdded &&
            b.meldungBeginnt == 0) {
            b.meldungBeginnt = Jetzt();
            b.nachDemKlick = true;
        }
        if (b.nachDemKlick && empfaenger == Form1 && e->type() == QEvent::UpdateRequest) {
            const long long t0 = Jetzt();
            const bool r = TApplication::notify(empfaenger, e);
            const long long t1 = Jetzt();
            b.malzeit += t1 - t0;
            if (b.updates++ == 0)
                b.gemaltUm = t1;
            return r;
        }
        if (e->type() == QEvent::Paint && empfaenger->isWidgetType() &&
            static_cast<QWidget*>(empfaenger)->window() == Form1) {
            ++b.paints;
            if (b.namenMerken) {
                const QString name = empfaenger->objectName();
                ++b.gemalt[name.isEmpty()
                               ? QString::fromLatin1(empfaenger->metaObject()->className())
                               : name];
            }
        }
        return TApplication::notify(empfaenger, e);
    }
};

enum class Malen { Update, Voll };

struct Optionen {
    Malen malen = Malen::Update;
    bool maus = true; // QTest::mouseClick, else QAbstractButton::click()
    int zufallsPartien = 20;
    unsigned seed = 1;
    bool einePartie = false;
    bool ereignisse = false;
};

// One timed move.
struct Zug {
    int zahl = 0;
    bool letzter = false;
    double ms = 0;        // click to painted (the last move without the message)
    double klickMs = 0;   // the click until it returns (to the message's start, for the last move)
    double malenMs = 0;   // the main window's UpdateRequest after that
    double meldungMs = 0; // last move only: message built and shown until its loop ran
    int paints = 0;
    bool stimmt = true; // log row, button and totals as the game state says
};

struct Partie {
    std::vector<Zug> zuege;
    int spielerSumme = 0;
    int krokSumme = 0;
    double summeMs = 0; // all moves as timed above
    double wandMs = 0;  // the whole game from "Neues Spiel" on, message included
};

void Abarbeiten() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Klicke(QAbstractButton* b, const Optionen& opt) {
    if (opt.maus)
        QTest::mouseClick(b, Qt::LeftButton);
    else
        b->click();
}

bool Stimmt(int k) {
    const krok::TSpielStand& s = Form1->SpielStand();
    const int z = s.ZugNummer();
    return !Form1->Button(k)->isEnabled() && !Form1->StringGrid->Cells(2, z).isEmpty() &&
           Form1->LabelSpielerSumme->text() == QString::number(s.SpielerSumme()) &&
           Form1->LabelKrokSumme->text() == QString::number(s.KrokSumme());
}

Zug Ziehe(int k, const Optionen& opt) {
    Zug zug;
    zug.zahl = k;
    krok::TSpielStand probe = Form1->SpielStand();
    zug.letzter = probe.SpielerZieht(k).SpielZuEnde;

    beobachtung = Beobachtung{};
    beobachtung.namenMerken = opt.ereignisse;
    beobachtung.letzterZug = zug.letzter;
    long long meldungOffen = 0;
    if (zug.letzter) {
        std::function<void()> schliessen = [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(0, qApp, schliessen);
                return;
            }
            meldungOffen = Jetzt();
            if (beobachtung.updates == 0)
                QCoreApplication::sendPostedEvents(Form1, QEvent::UpdateRequest);
            box->done(0);
        };
        QTimer::singleShot(0, qApp, schliessen);
    }
    beobachtung.aktiv = true;
    const long long t0 = Jetzt();
    Klicke(Form1->Button(k), opt);
    const long long t1 = Jetzt();
    beobachtung.nachDemKlick = true;
    if (zug.letzter) {
        beobachtung.aktiv = false;
        const Beobachtung& b = beobachtung;
        zug.klickMs = Ms(b.meldungBeginnt - t0);
        zug.malenMs = Ms(b.malzeit);
        zug.ms = zug.klickMs + zug.malenMs;
        zug.meldungMs = Ms(meldungOffen - b.meldungBeginnt);
        zug.paints = b.paints;
    } else {
        if (opt.malen == Malen::Voll)
            Form1->repaint();
        QCoreApplication::sendPostedEvents();
        for (int i = 0; i < 100 && beobachtung.updates == 0; ++i)
            QCoreApplication::processEvents();
        const long long t2 = opt.malen == Malen::Voll ? Jetzt() : beobachtung.gemaltUm;
        beobachtung.aktiv = false;
        zug.klickMs = Ms(t1 - t0);
        zug.malenMs = Ms(beobachtung.malzeit);
        zug.ms = Ms(t2 - t0);
        zug.paints = beobachtung.paints;
        if (beobachtung.updates == 0)
            std::fprintf(stderr, "Zug %d: das Hauptfenster hat nicht gemalt\n", k);
    }
    zug.stimmt = Stimmt(k);
    if (opt.ereignisse) {
        std::printf("  Zug %2d%s: %.3f ms (Klick %.3f, Malen %.3f), %d Paint:", k,
                    zug.letzter ? " (letzter)" : "", zug.ms, zug.klickMs, zug.malenMs, zug.paints);
        for (const auto& [name, n] : beobachtung.gemalt)
            std::printf(" %s%s", qPrintable(name),
                        n > 1 ? qPrintable(QStringLiteral("x%1").arg(n)) : "");
        std::printf("\n");
    }
    Abarbeiten();
    return zug;
}

Partie Spiele(const std::vector<int>& reihenfolge, const Optionen& opt) {
    Partie partie;
    const long long beginn = Jetzt();
    Klicke(Form1->NeuButton, opt);
    Form1->SpinEdit->setText(QStringLiteral("50"));
    Klicke(Form1->OkButton, opt);
    Abarbeiten();
    std::vector<int> klicks = reihenfolge;
    for (int k = 1; k <= 50; ++k)
        klicks.push_back(k);
    for (int k : klicks) {
        if (!Form1->SpielStand().ZahlFrei(k) || Form1->SpielStand().RestAnzahl() == 0)
            continue;
        partie.zuege.push_back(Ziehe(k, opt));
        if (partie.zuege.back().letzter)
            break;
    }
    // Back from the message the window is active again, as the program makes it.
    if (!QTest::qWaitForWindowActive(Form1))
        std::fprintf(stderr, "Das Hauptfenster wird nach der Meldung nicht wieder aktiv\n");
    partie.wandMs = Ms(Jetzt() - beginn);
    for (const Zug& z : partie.zuege)
        partie.summeMs += z.ms;
    partie.spielerSumme = Form1->SpielStand().SpielerSumme();
    partie.krokSumme = Form1->SpielStand().KrokSumme();
    return partie;
}

double Quantil(std::vector<double> v, double q) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * static_cast<double>(v.size() - 1);
    const size_t i = static_cast<size_t>(pos);
    const double rest = pos - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1 - rest) + v[i + 1] * rest : v[i];
}

// Pads to the given width in characters, not bytes: the names hold umlauts.
std::string Breit(const char* text, int breite) {
    std::string s = text;
    int zeichen = 0;
    for (unsigned char c : s)
        zeichen += (c & 0xC0) != 0x80;
    s.append(static_cast<size_t>(std::max(0, breite - zeichen)), ' ');
    return s;
}

void Zeile(const char* name, const std::vector<Partie>& partien) {
    std::vector<double> zug, klick, malen, letzter, meldung, summe, wand;
    std::vector<double> paints;
    int falsch = 0;
    size_t zuege = 0;
    for (const Partie& p : partien) {
        for (const Zug& z : p.zuege) {
            falsch += z.stimmt ? 0 : 1;
            if (z.letzter) {
                letzter.push_back(z.ms);
                meldung.push_back(z.meldungMs);
                continue;
            }
            zug.push_back(z.ms);
            klick.push_back(z.klickMs);
            malen.push_back(z.malenMs);
            paints.push_back(z.paints);
        }
        zuege += p.zuege.size();
        summe.push_back(p.summeMs);
        wand.push_back(p.wandMs);
    }
    std::printf("%s %7zu %5zu | %7.3f %7.3f %7.3f %7.3f | %7.3f %7.3f %4.0f | %7.3f %7.3f %7.3f | "
                "%7.2f %7.2f %7.2f%s\n",
                Breit(name, 14).c_str(), partien.size(), zuege, Quantil(zug, 0.5),
                Quantil(zug, 0.9), zug.empty() ? 0 : *std::max_element(zug.begin(), zug.end()),
                Quantil(klick, 0.5), Quantil(malen, 0.5), Quantil(malen, 1.0), Quantil(paints, 0.5),
                Quantil(letzter, 0.5), Quantil(letzter, 1.0), Quantil(meldung, 0.5),
                Quantil(summe, 0.5), Quantil(summe, 1.0), Quantil(wand, 0.5),
                falsch ? qPrintable(QStringLiteral("  %1 Züge falsch dargestellt!").arg(falsch))
                       : "");
}

void Kopf() {
    std::printf("%-14s %7s %5s | %-31s | %-20s | %-23s | %s\n", "", "", "",
                "Zug ohne den letzten, ms", "Teile, ms", "letzter Zug, ms", "Partie, ms");
    std::printf("%-14s %7s %5s | %7s %7s %7s %7s | %7s %7s %4s | %7s %7s %7s | %7s %7s %7s\n",
                "Reihenfolge", "Partien", " Züge", "Median", "90%", "Max", "Klick", "Malen",
                "MalMax", "Pnt", "Median", "Max", "Meldung", "Median", "Max", "Wand");
}

// The order of krok-tabelle --bis 50 for N = 50: it reaches the highest
// total, 808; the numbers left over go to the Krok afterwards.
const std::vector<int> kBesteFuer50 = {47, 49, 21, 27, 33, 35, 39, 26, 18, 34, 38, 42, 28, 32,
                                       36, 44, 45, 30, 40, 46, 48, 50, 29, 31, 37, 41, 43};

std::vector<int> Aufsteigend() {
    std::vector<int> v(50);
    for (int i = 0; i < 50; ++i)
        v[i] = i + 1;
    return v;
}

void Hilfe(FILE* wohin) {
    std::fprintf(wohin,
                 "Aufruf: bench_zug [--zufall N] [--seed S] [--malen update|voll] [--klick maus|direkt]\n"
                 "                  [--eine-partie] [--ereignisse]\n"
                 "Läuft auf der Plattform offscreen, wenn QT_QPA_PLATFORM nichts anderes sagt.\n");
}

// A whole decimal number in [0, hoechstens], nothing before or after it.
bool LiesZahl(const std::string& text, unsigned long hoechstens, unsigned long& zahl) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    zahl = std::strtoul(text.c_str(), nullptr, 10);
    return errno == 0 && zahl <= hoechstens;
}

} // namespace

int main(int argc, char** argv) {
    // The arguments are read before the application object, which keeps
    // only the program's name of them.
    Optionen opt;
    bool gueltig = true;
    for (int i = 1; i < argc && gueltig; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        unsigned long zahl = 0;
        if (a == "--zufall") {
            gueltig = LiesZahl(wert(), 100000, zahl);
            opt.zufallsPartien = static_cast<int>(zahl);
        } else if (a == "--seed") {
            gueltig = LiesZahl(wert(), UINT32_MAX, zahl);
            opt.seed = static_cast<unsigned>(zahl);
        } else if (a == "--malen") {
            const std::string w = wert();
            gueltig = w == "voll" || w == "update";
            opt.malen = w == "voll" ? Malen::Voll : Malen::Update;
        } else if (a == "--klick") {
            const std::string w = wert();
            gueltig = w == "maus" || w == "direkt";
            opt.maus = w != "direkt";
        } else if (a == "--eine-partie")
            opt.einePartie = true;
        else if (a == "--ereignisse")
            opt.ereignisse = true;
        else if (a == "--hilfe" || a == "--help") {
            Hilfe(stdout);
            return 0;
        } else
            gueltig = false;
    }
    if (!gueltig) {
        Hilfe(stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    BenchApplication application(argc, argv);
    application.CreateForm(Form1);
    application.CreateForm(Regeln);
    Form1->show();
    if (!QTest::qWaitForWindowActive(Form1) ||
        Form1->StringGrid->Cells(0, 0) != QStringLiteral(" Zug")) {
        std::fprintf(stderr, "Das Hauptfenster wird nicht aktiv\n");
        return 1;
    }

    if (opt.einePartie) {
        const Partie p = Spiele(kBesteFuer50, opt);
        std::printf("eine Partie: %zu Züge, Spieler %d, Krok %d, %.1f ms\n", p.zuege.size(),
                    p.spielerSumme, p.krokSumme, p.wandMs);
        return p.spielerSumme == 808 ? 0 : 1;
    }

    std::printf("bench_zug: Plattform %s, Malen: %s, Klick: %s, %d Zufallspartien (seed %u)\n",
                qPrintable(QGuiApplication::platformName()),
                opt.malen == Malen::Update
                    ? "bis das Hauptfenster seine UpdateRequest behandelt hat"
                    : "repaint() des ganzen Fensters",
                opt.maus ? "QTest::mouseClick" : "click()", opt.zufallsPartien, opt.seed);

    // Warm-up: one game that is not counted.
    Spiele(Aufsteigend(), opt);

    std::vector<int> absteigend = Aufsteigend();
    std::reverse(absteigend.begin(), absteigend.end());
    std::vector<Partie> auf, ab, beste, zufall;
    // The kinds take turns, so that a drift of the machine falls on all alike.
    std::mt19937 zufallsZahlen(opt.seed);
    const int runden = std::max(3, opt.zufallsPartien);
    for (int r = 0; r < runden; ++r) {
        if (r < 3) {
            if (opt.ereignisse && r == 0)
                std::printf("Partie aufsteigend, Zug für Zug:\n");
            auf.push_back(Spiele(Aufsteigend(), opt));
            if (opt.ereignisse && r == 0)
                std::printf("Partie beste Reihenfolge, Zug für Zug:\n");
            beste.push_back(Spiele(kBesteFuer50, opt));
            ab.push_back(Spiele(absteigend, opt));
            opt.ereignisse = false;
        }
        if (r < opt.zufallsPartien) {
            std::vector<int> v = Aufsteigend();
            std::shuffle(v.begin(), v.end(), zufallsZahlen);
            zufall.push_back(Spiele(v, opt));
        }
    }
    if (beste.front().spielerSumme != 808)
        std::printf("Achtung: die beste Reihenfolge erreicht %d statt 808\n",
                    beste.front().spielerSumme);

    std::printf("\n");
    Kopf();
    Zeile("aufsteigend", auf);
    Zeile("absteigend", ab);
    Zeile("beste (808)", beste);
    Zeile("zufällig", zufall);
    std::vector<Partie> alle;
    for (const auto* v : {&auf, &ab, &beste, &zufall})
        alle.insert(alle.end(), v->begin(), v->end());
    Zeile("alle", alle);
    std::printf(
        "Zug: vom Klick, bis das Hauptfenster die Änderungen gemalt hat (Mediane, 90%%-Quantil, "
        "schlechtester).\n"
        "Klick: vom Klick, bis er zurückkehrt (Median); Malen, MalMax: die UpdateRequest des "
        "Hauptfensters danach (Median, schlechteste); Pnt: Paint-Ereignisse je Zug (Median).\n"
        "Letzter Zug: ohne die Meldung, die er öffnet; Meldung: wie lange sie vom Entstehen bis "
        "zu ihrer Ereignisschleife brauchte (Median).\n"
        "Partie: Summe ihrer Züge (Median, schlechteste); Wand: die ganze Partie samt Neues "
        "Spiel, OK und Meldung (Median).\n");
    return 0;
}
