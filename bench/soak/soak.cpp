// Soak run: the random player drives the real windows offscreen for a million actions, or as many as asked.
//
//   soak [ACTIONS] [SEED]
//
// ACTIONS (default 1000000) are taken in runs of 10000 per seed, from SEED
// (default 1) upwards; each run starts from the same position. A violation
// ends its run, is printed with its seed, action and the last actions, and
// the soak goes on with the next seed. At the end: actions, games finished,
// violations (0 is the only good number) and the time taken. The exit code
// is 0 only without violations.
//
// A failure of seed S at action I replays with `soak I+1 S`.
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "UKrok.h"
#include "URegeln.h"
#include "forms/tapplication.h"
#include "zufall.h"

namespace {
constexpr long kJeStartwert = 10000;

void Aufruf() {
    std::fprintf(stderr,
                 "Aufruf: soak [AKTIONEN] [STARTWERT]\n"
                 "  AKTIONEN   Anzahl der Aktionen, eine ganze Zahl ab 0 (Vorgabe 1000000)\n"
                 "  STARTWERT  erster Startwert des Zufallsspielers, ab 0 (Vorgabe 1)\n");
}

// A whole decimal number in [0, hoechstens], nothing before or after it.
bool LiesZahl(const char* text, unsigned long long hoechstens, unsigned long long& zahl) {
    if (!std::isdigit(static_cast<unsigned char>(*text)))
        return false;
    errno = 0;
    char* ende = nullptr;
    zahl = std::strtoull(text, &ende, 10);
    return errno == 0 && *ende == '\0' && zahl <= hoechstens;
}
} // namespace

int main(int argc, char** argv) {
    // The arguments are read here: the application object keeps only the
    // program's name of them.
    unsigned long long aktionenZahl = 1000000, startwertZahl = 1;
    if (argc > 3 || (argc > 1 && !LiesZahl(argv[1], LONG_MAX, aktionenZahl)) ||
        (argc > 2 && !LiesZahl(argv[2], UINT32_MAX, startwertZahl))) {
        Aufruf();
        return 2;
    }
    const long aktionen = static_cast<long>(aktionenZahl);
    const auto startwert = static_cast<uint32_t>(startwertZahl);

    // Headless unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);

    application.CreateForm(Form1);
    application.CreateForm(Regeln);
    Form1->show();
    if (!QTest::qWaitForWindowActive(Form1)) {
        std::fprintf(stderr, "soak: das Hauptfenster wird nicht aktiv\n");
        return 2;
    }

    zufall::TZufallsFahrer fahrer(Form1, Regeln);
    QElapsedTimer uhr;
    uhr.start();
    long gesamt = 0, spiele = 0, zuege = 0, verstoesse = 0;
    long naechsteMeldung = 100000;
    QList<uint32_t> fehlschlaege;
    for (uint32_t s = startwert; gesamt < aktionen; ++s) {
        const long n = std::min(kJeStartwert, aktionen - gesamt);
        const zufall::TLaufErgebnis e = fahrer.Laufe(s, n);
        gesamt += e.aktionen;
        spiele += e.spieleBeendet;
        zuege += e.zuege;
        if (e.verstoesse > 0) {
            verstoesse += e.verstoesse;
            fehlschlaege << s;
            std::printf("VERSTOSS, Startwert %u:\n%s\n", s, qPrintable(e.bericht));
            std::fflush(stdout);
            if (e.aktionen == 0)
                ++gesamt; // a run that cannot even start must not stall the soak
        }
        if (gesamt >= naechsteMeldung) {
            std::fprintf(stderr, "%ld Aktionen, %ld Spiele, %ld Verstoesse, %.0f s\n", gesamt, spiele,
                         verstoesse, uhr.elapsed() / 1000.0);
            naechsteMeldung += 100000;
        }
    }

    std::printf("Aktionen: %ld\n", gesamt);
    std::printf("Spiele beendet: %ld\n", spiele);
    std::printf("Zuege: %ld\n", zuege);
    std::printf("Verstoesse: %ld\n", verstoesse);
    for (const uint32_t s : fehlschlaege)
        std::printf("Fehlschlagender Startwert: %u\n", s);
    std::printf("Zeit: %.1f s\n", uhr.elapsed() / 1000.0);
    return verstoesse == 0 ? 0 : 1;
}
