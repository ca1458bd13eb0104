// krok-tabelle: prints, for each count N, the highest reachable player total
// and one complete click order that reaches it: "N MAX k1 k2 ... kj".
#include <cstdio>
#include <cstring>
#include <string_view>

#include "loeser.h"

namespace {

// Reads a count from 1 to 50 written in plain digits; 0 when it is none.
int LiesAnzahl(std::string_view s) {
    if (s.empty() || s.size() > 2)
        return 0;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 50 ? n : 0;
}

} // namespace

int main(int argc, char** argv) {
    int bis = 50;
    if (argc == 3 && std::strcmp(argv[1], "--bis") == 0)
        bis = LiesAnzahl(argv[2]);
    else if (argc != 1)
        bis = 0;
    if (bis == 0) {
        std::fputs("Aufruf: krok-tabelle [--bis M]   (M von 1 bis 50)\n", stderr);
        return 2;
    }

    krok::TLoeser loeser;
    for (int n = 1; n <= bis; ++n) {
        const krok::TLoesung l = loeser.Loese(n);
        std::printf("%d %d", l.Zahl, l.Maximum);
        for (int32_t k : l.Zuege)
            std::printf(" %d", k);
        std::printf("\n");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
