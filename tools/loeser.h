// Exact solver for the highest total a player can reach with the numbers 1 to N.
#pragma once

#include <cstdint>
#include <vector>

namespace krok {

struct TLoesung {
    int32_t Zahl = 0;              // N, the count of numbers in play
    int32_t Maximum = 0;           // highest reachable player total
    std::vector<int32_t> Zuege;    // one complete click order reaching Maximum
};

// Solves one count N (1 to 50). Each call is independent; a solver object
// keeps its table of solved positions between calls, so solving N = 1..50 on
// one object reuses the positions the counts share.
class TLoeser {
public:
    TLoeser();
    ~TLoeser();
    TLoeser(const TLoeser&) = delete;
    TLoeser& operator=(const TLoeser&) = delete;

    TLoesung Loese(int32_t n);

    // Number of positions searched so far (for the benchmark).
    uint64_t Knoten() const;

private:
    struct Impl;
    Impl* impl_;
};

} // namespace krok
