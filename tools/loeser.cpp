// Exact solver for the highest reachable player total, by search over free sets.
//
// A position is the set of free numbers, one bit per number. Three facts keep
// the search small:
//  - A free number with neither a free proper divisor nor a free multiple can
//    never score and never help another number score; it is dropped.
//  - Numbers interact only along divisibility, so the free set splits into
//    groups connected by "divides" that can be played independently; the best
//    total is the sum over the groups, and each group is solved (and
//    remembered) on its own. Removing 1 in the first move splits most games.
//  - Clicking a number without free proper divisors never helps: the number
//    can never score later, and while it stays free it can only make one of
//    its multiples score. So only scoring moves are searched; the rest of the
//    numbers are clicked in ascending order at the end, each going to the Krok.
// The value of a group does not depend on N, so one table serves every count.
#include "loeser.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

namespace krok {

namespace {

constexpr int kGroesste = 50;

using Menge = uint64_t;

constexpr Menge Bit(int k) { return Menge{1} << k; }

struct Teilbarkeit {
    Menge teiler[kGroesste + 1] = {};    // proper divisors of k
    Menge vielfache[kGroesste + 1] = {}; // proper multiples of k up to 50

    constexpr Teilbarkeit() {
        for (int d = 1; d <= kGroesste; ++d)
            for (int m = 2 * d; m <= kGroesste; m += d) {
                teiler[m] |= Bit(d);
                vielfache[d] |= Bit(m);
            }
    }
};

// Worked out as the program is compiled.
constexpr Teilbarkeit kT;

// Drops the numbers that can neither score nor help another number score.
Menge Bereinigt(Menge s) {
    Menge r = s;
    for (Menge rest = s; rest; rest &= rest - 1) {
        const int k = std::countr_zero(rest);
        if (!(kT.teiler[k] & s) && !(kT.vielfache[k] & s))
            r &= ~Bit(k);
    }
    return r;
}

// The group of s connected to its lowest number.
Menge Gruppe(Menge s) {
    Menge g = s & (~s + 1);
    Menge offen = g;
    while (offen) {
        const int k = std::countr_zero(offen);
        offen &= offen - 1;
        const Menge neu = (kT.teiler[k] | kT.vielfache[k]) & s & ~g;
        g |= neu;
        offen |= neu;
    }
    return g;
}

} // namespace

struct TLoeser::Impl {
    std::unordered_map<Menge, int32_t> tabelle;
    uint64_t knoten = 0;

    // Best total from a free set (already cleaned up or not).
    int32_t Wert(Menge s) {
        s = Bereinigt(s);
        int32_t summe = 0;
        while (s) {
            const Menge g = Gruppe(s);
            s &= ~g;
            summe += GruppenWert(g);
        }
        return summe;
    }

    // Best total from one connected, cleaned-up group.
    int32_t GruppenWert(Menge g) {
        if (std::popcount(g) < 2)
            return 0;
        if (auto it = tabelle.find(g); it != tabelle.end())
            return it->second;
        ++knoten;
        int32_t bester = 0;
        for (Menge rest = g; rest; rest &= rest - 1) {
            const int k = std::countr_zero(rest);
            const Menge genommen = kT.teiler[k] & g;
            if (!genommen)
                continue;
            bester = std::max(bester, k + Wert(g & ~(genommen | Bit(k))));
        }
        tabelle.emplace(g, bester);
        return bester;
    }
};

TLoeser::TLoeser() : impl_(new Impl) {}
TLoeser::~TLoeser() { delete impl_; }

uint64_t TLoeser::Knoten() const { return impl_->knoten; }

TLoesung TLoeser::Loese(int32_t n) {
    TLoesung l;
    l.Zahl = n;
    Menge frei = 0;
    for (int k = 1; k <= n; ++k)
        frei |= Bit(k);
    l.Maximum = impl_->Wert(frei);

    // Replay one best line: each step picks a scoring move that keeps the
    // best total reachable.
    int32_t offen = l.Maximum;
    while (offen > 0) {
        for (Menge rest = frei; rest; rest &= rest - 1) {
            const int k = std::countr_zero(rest);
            const Menge genommen = kT.teiler[k] & frei;
            if (!genommen)
                continue;
            const Menge danach = frei & ~(genommen | Bit(k));
            if (k + impl_->Wert(danach) == offen) {
                l.Zuege.push_back(k);
                frei = danach;
                offen -= k;
                break;
            }
        }
    }
    for (Menge rest = frei; rest; rest &= rest - 1)
        l.Zuege.push_back(std::countr_zero(rest));
    return l;
}

} // namespace krok
