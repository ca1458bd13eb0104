// The verdict at the end of a game and the table of highest reachable totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "spielstand.h"

namespace krok {

// MaxPunktzahl[N], N from 1 to 50: the highest total a player can reach in a
// game on the numbers 1 to N (entry 0 is unused). Every entry is proven by the
// exact solver in tools/ (krok-tabelle), which also prints a click order that
// reaches it; the test suite checks both.
inline constexpr std::array<int32_t, kGroessteZahl + 1> MaxPunktzahl = {
    0,                                                  //
    0,   2,   3,   7,   9,   15,  17,  21,  30,  40,    //  1 .. 10
    44,  50,  52,  66,  81,  89,  93,  111, 113, 124,   // 11 .. 20
    144, 166, 170, 182, 198, 224, 251, 279, 285, 301,   // 21 .. 30
    303, 319, 352, 386, 418, 442, 448, 486, 503, 525,   // 31 .. 40
    529, 571, 573, 617, 660, 706, 710, 734, 758, 808,   // 41 .. 50
};

// The three-line verdict for a finished game, lines separated by a single
// carriage return, UTF-8. Reads the totals and the count; changes nothing.
std::string SpielEndeText(const TSpielStand& stand);

// The same verdict from the player's total p, the Krok's total k and the
// count n.
std::string SpielEndeText(int32_t p, int32_t k, int32_t n);

} // namespace krok
