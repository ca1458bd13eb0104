// The verdict at the end of a game.
#include "spielende.h"

namespace krok {

std::string SpielEndeText(const TSpielStand& stand) {
    return SpielEndeText(stand.SpielerSumme(), stand.KrokSumme(), stand.ZahlenAnzahl());
}

std::string SpielEndeText(int32_t p, int32_t k, int32_t n) {
    std::string text = "Game over !!!\r";
    if (p < k) {
        text += "Der Krok hat gewonnen -\rdu musst noch etwas üben!";
    } else if (p == k) {
        text += "Unentschieden -\rvielleicht gewinnst du ja beim nächsten Mal!";
    } else {
        // The table is read only for a win.
        const int32_t m = MaxPunktzahl[n];
        if (p >= m)
            text += "Toll, du hast gewonnen - \rund das mit größtmöglicher Punktzahl!";
        else
            text += "Prima, du hast gewonnen -\res geht aber noch besser: Max. Punktzahl = " +
                    std::to_string(m);
    }
    return text;
}

} // namespace krok
