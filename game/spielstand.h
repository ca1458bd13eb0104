// The game state and the move rule: the player clicks, the Krok takes divisors.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace krok {

// The highest number that can take part in a game.
inline constexpr int32_t kGroessteZahl = 50;

// The count chosen when the program starts.
inline constexpr int32_t kStartZahlenAnzahl = 14;

// The outcome of one move.
struct TZugErgebnis {
    int32_t ZugNummer = 0;            // 1 for the first move of a game
    int32_t Zahl = 0;                 // the number clicked
    bool FuerSpieler = false;         // the player scored Zahl
    std::vector<int32_t> KrokTeiler;  // divisors the Krok took, ascending
    int32_t SpielerSumme = 0;         // totals after the move
    int32_t KrokSumme = 0;
    bool SpielZuEnde = false;         // the move used the last free number
};

// The one game state. Everyone may read it; only NeuesSpiel, SpielStarten and
// SpielerZieht (with its KrokNimmt) change it. The operations trust their
// callers: a count from 1 to 50, a move only on a free number from 1 to N.
class TSpielStand {
public:
    int32_t ZahlenAnzahl() const { return zahlenAnzahl_; }
    int32_t RestAnzahl() const { return restAnzahl_; }
    int32_t ZugNummer() const { return zugNummer_; }
    int32_t SpielerSumme() const { return spielerSumme_; }
    int32_t KrokSumme() const { return krokSumme_; }
    // k from 1 to 50.
    bool ZahlFrei(int32_t k) const { return zahlFrei_[k]; }

    // Zeroes the move number and both totals; the count and the free flags
    // stay until the next SpielStarten.
    void NeuesSpiel();
    // Starts play with the numbers 1 to n: all fifty numbers become free.
    void SpielStarten(int32_t n);
    // One move on the free number k.
    TZugErgebnis SpielerZieht(int32_t k);

private:
    // The Krok's share of the move on k: every free proper divisor, or k
    // itself when none is left. Fills KrokTeiler and FuerSpieler.
    void KrokNimmt(int32_t k, TZugErgebnis& ergebnis);

    int32_t zahlenAnzahl_ = kStartZahlenAnzahl;
    int32_t restAnzahl_ = 0;
    int32_t zugNummer_ = 0;
    int32_t spielerSumme_ = 0;
    int32_t krokSumme_ = 0;
    std::array<bool, kGroessteZahl + 1> zahlFrei_ = MitAllenFrei();

    static constexpr std::array<bool, kGroessteZahl + 1> MitAllenFrei() {
        std::array<bool, kGroessteZahl + 1> a{};
        a.fill(true);
        return a;
    }
};

} // namespace krok
