// What a start-up run reports to its harness: moments on the system's monotonic clock.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace startbench {

// Nanoseconds on CLOCK_MONOTONIC, the clock the harness reads before it
// forks, so that the moments of both processes can be subtracted.
inline long long Jetzt() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The process's peak resident set so far (VmHWM), in kB. The harness gets
// the peak of the whole process from wait4; this one stops at readiness, so
// that nothing done while the program ends counts.
inline long SpitzeBisher() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char zeile[256];
    long kb = 0;
    while (std::fgets(zeile, sizeof zeile, status))
        if (std::sscanf(zeile, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

// One line on standard output: "bereit" and the moments of the phases
// (main entered, application object made, first window made, second window
// made, ready), whether the window was already exposed, and the peak
// resident set until then.
inline void MeldeBereit(long long main, long long app, long long fenster1, long long fenster2,
                        long long bereit, bool exposed) {
    std::printf("bereit %lld %lld %lld %lld %lld %d %ld\n", main, app, fenster1, fenster2, bereit,
                exposed ? 1 : 0, SpitzeBisher());
    std::fflush(stdout);
}

// With KROK_START_SPEICHER set, where the resident memory is at the moment
// of readiness: the resident kB of each mapping of /proc/self/smaps, summed
// by file (anonymous memory and the heap by their kind), largest first, on
// standard error. For finding out what the game holds that the floor does not.
inline void SpeicherAufschluesseln() {
    if (!std::getenv("KROK_START_SPEICHER"))
        return;
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps)
        return;
    std::map<std::string, long> jeDatei;
    std::string aktuell;
    char zeile[4096];
    long gesamt = 0;
    while (std::fgets(zeile, sizeof zeile, smaps)) {
        unsigned long von = 0, bis = 0;
        char name[4096] = "";
        // A mapping's first line: "from-to perms offset dev inode [path]".
        if (std::sscanf(zeile, "%lx-%lx %*s %*s %*s %*s %4095[^\n]", &von, &bis, name) >= 2 &&
            std::strchr(zeile, '-') < std::strchr(zeile, ' ')) {
            aktuell = name[0] ? name : "[anonym]";
            continue;
        }
        long kb = 0;
        if (std::sscanf(zeile, "Rss: %ld kB", &kb) == 1) {
            jeDatei[aktuell] += kb;
            gesamt += kb;
        }
    }
    std::fclose(smaps);
    std::vector<std::pair<long, std::string>> liste;
    for (const auto& [datei, kb] : jeDatei)
        liste.emplace_back(kb, datei);
    std::sort(liste.rbegin(), liste.rend());
    std::fprintf(stderr, "resident: %ld kB\n", gesamt);
    for (const auto& [kb, datei] : liste)
        if (kb >= 64)
            std::fprintf(stderr, "%8ld kB  %s\n", kb, datei.c_str());
}

} // namespace startbench
