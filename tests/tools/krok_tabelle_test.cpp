// The krok-tabelle command: its output lines and its command line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "loeser.h"

namespace {

struct Lauf {
    std::string aus;
    std::string fehler;
    int status = -1;
};

Lauf Starte(const std::string& argumente) {
    const std::string fehlerDatei = testing::TempDir() + "krok_tabelle_fehler.txt";
    const std::string befehl =
        std::string("'") + KROK_TABELLE + "' " + argumente + " 2>'" + fehlerDatei + "'";
    Lauf lauf;
    FILE* p = popen(befehl.c_str(), "r");
    if (!p)
        return lauf;
    char puffer[4096];
    size_t gelesen;
    while ((gelesen = fread(puffer, 1, sizeof puffer, p)) > 0)
        lauf.aus.append(puffer, gelesen);
    const int s = pclose(p);
    lauf.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    if (FILE* f = fopen(fehlerDatei.c_str(), "r")) {
        while ((gelesen = fread(puffer, 1, sizeof puffer, f)) > 0)
            lauf.fehler.append(puffer, gelesen);
        fclose(f);
    }
    return lauf;
}

std::vector<std::string> Zeilen(const std::string& text) {
    std::vector<std::string> zeilen;
    std::istringstream in(text);
    for (std::string z; std::getline(in, z);)
        zeilen.push_back(z);
    return zeilen;
}

std::string ErwarteteZeile(const krok::TLoesung& l) {
    std::string z = std::to_string(l.Zahl) + " " + std::to_string(l.Maximum);
    for (int32_t k : l.Zuege)
        z += " " + std::to_string(k);
    return z;
}

TEST(KrokTabelle, withoutArgumentsPrintsOneLinePerCountFromOneToFifty) {
    const Lauf lauf = Starte("");
    ASSERT_EQ(lauf.status, 0);
    EXPECT_EQ(lauf.fehler, "");
    ASSERT_EQ(lauf.aus.back(), '\n');
    const auto zeilen = Zeilen(lauf.aus);
    ASSERT_EQ(zeilen.size(), 50u);
    krok::TLoeser loeser;
    for (int32_t n = 1; n <= 50; ++n)
        EXPECT_EQ(zeilen[n - 1], ErwarteteZeile(loeser.Loese(n)));
    EXPECT_EQ(zeilen[13], "14 66 13 8 9 10 12 14 11");
}

TEST(KrokTabelle, bisStopsAtTheGivenCount) {
    for (const auto& [argument, anzahl] :
         std::vector<std::pair<std::string, size_t>>{{"1", 1}, {"7", 7}, {"50", 50}}) {
        const Lauf lauf = Starte("--bis " + argument);
        EXPECT_EQ(lauf.status, 0) << argument;
        const auto zeilen = Zeilen(lauf.aus);
        ASSERT_EQ(zeilen.size(), anzahl) << argument;
        EXPECT_EQ(zeilen.back().substr(0, argument.size() + 1), argument + " ");
    }
}

TEST(KrokTabelle, anyOtherCommandLineGetsOneUsageLineAndStatusTwo) {
    for (const std::string argumente :
         {"--bis 0", "--bis 51", "--bis", "--bis x", "--bis 5x", "--bis -3", "--bis 5 6",
          "5", "--hilfe", "--bis=5"}) {
        const Lauf lauf = Starte(argumente);
        EXPECT_EQ(lauf.status, 2) << argumente;
        EXPECT_EQ(lauf.aus, "") << argumente;
        const auto zeilen = Zeilen(lauf.fehler);
        ASSERT_EQ(zeilen.size(), 1u) << argumente;
        EXPECT_NE(zeilen[0].find("--bis"), std::string::npos) << argumente;
    }
}

} // namespace
