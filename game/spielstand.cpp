// The move rule of the game.
#include "spielstand.h"

namespace krok {

void TSpielStand::NeuesSpiel() {
    zugNummer_ = 0;
    spielerSumme_ = 0;
    krokSumme_ = 0;
}

void TSpielStand::SpielStarten(int32_t n) {
    zahlenAnzahl_ = n;
    restAnzahl_ = n;
    // Flags above n are set too, yet restAnzahl_ stays right: a move on k <= n clears only k and
    // smaller divisors.
    zahlFrei_.fill(true);
}

TZugErgebnis TSpielStand::SpielerZieht(int32_t k) {
    TZugErgebnis ergebnis;
    ++zugNummer_;
    zahlFrei_[k] = false;
    --restAnzahl_;
    // Has to run before the results are filled in: it still changes both totals and restAnzahl_.
    KrokNimmt(k, ergebnis);
    ergebnis.ZugNummer = zugNummer_;
    ergebnis.Zahl = k;
    ergebnis.SpielerSumme = spielerSumme_;
    ergebnis.KrokSumme = krokSumme_;
    ergebnis.SpielZuEnde = restAnzahl_ == 0;
    return ergebnis;
}

void TSpielStand::KrokNimmt(int32_t k, TZugErgebnis& ergebnis) {
    ergebnis.KrokTeiler.clear();
    // No proper divisor of k is above k / 2, and k itself is never examined.
    for (int32_t d = 1; d <= k / 2; ++d) {
        if (k % d == 0 && zahlFrei_[d]) {
            ergebnis.KrokTeiler.push_back(d);
            krokSumme_ += d;
            zahlFrei_[d] = false;
            --restAnzahl_;
        }
    }
    // With all free, 12 gives the Krok 1+2+3+4+6 = 16 and the player 12; a later 7 finds 1 taken
    // and goes to the Krok.
    if (ergebnis.KrokTeiler.empty()) {
        krokSumme_ += k;
        ergebnis.FuerSpieler = false;
    } else {
        spielerSumme_ += k;
        ergebnis.FuerSpieler = true;
    }
}

} // namespace krok
