// Times the exact solver: each count from 1 to 50 in turn on one solver, as
// krok-tabelle runs it, then all of them; and the peak resident memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "loeser.h"

int main(int argc, char**) {
    if (argc > 1) {
        std::fprintf(stderr, "Aufruf: bench_loeser (ohne Argumente)\n");
        return 2;
    }
    using Uhr = std::chrono::steady_clock;
    const auto beginn = Uhr::now();
    krok::TLoeser loeser;
    std::printf("%3s %5s %10s %10s\n", "N", "MAX", "ms", "positions");
    for (int n = 1; n <= 50; ++n) {
        const auto a = Uhr::now();
        const krok::TLoesung l = loeser.Loese(n);
        const auto b = Uhr::now();
        std::printf("%3d %5d %10.3f %10llu\n", n, l.Maximum,
                    std::chrono::duration<double, std::milli>(b - a).count(),
                    static_cast<unsigned long long>(loeser.Knoten()));
    }
    const double gesamt =
        std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("total: %.3f ms for N = 1 to 50\n", gesamt);
    std::printf("peak resident memory: %ld kB\n", r.ru_maxrss);
    return 0;
}
