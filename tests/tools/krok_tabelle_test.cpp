// The krok-tabelle command: its output lines and its command line.
#include <gtest/gtest.h>

#include <QProcess>

#include <sstream>
#include <string>
#include <vector>

#include "loeser.h"

namespace {

// Runs the command as a separate process and checks what a caller sees: both output streams and
// the exit status. Starte gathers these in a Lauf, Zeilen cuts a stream into lines, and
// ErwarteteZeile builds the text to compare with from the solver's own result. The status stays -1
// when the process does not start, does not finish within 60 seconds or crashes, so such a run
// matches neither the 0 nor the 2 the tests expect.
struct Lauf {
    std::string aus;
    std::string fehler;
    int status = -1;
};

// Runs krok-tabelle with the given space-separated arguments. QProcess starts
// it the same way on every system; in text mode the system's line ends read
// as '\n'.
Lauf Starte(const std::string& argumente) {
    QProcess prozess;
    prozess.start(QString::fromUtf8(KROK_TABELLE),
                  QProcess::splitCommand(QString::fromStdString(argumente)),
                  QIODevice::ReadOnly | QIODevice::Text);
    Lauf lauf;
    if (!prozess.waitForFinished(60000))
        return lauf;
    lauf.aus = prozess.readAllStandardOutput().toStdString();
    lauf.fehler = prozess.readAllStandardError().toStdString();
    if (prozess.exitStatus() == QProcess::NormalExit)
        lauf.status = prozess.exitCode();
    return lauf;
}

// getline drops the line end and adds no empty line after the last one, so a text gives the same
// lines with or without its final line end.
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
    // A fixed line beside the computed ones: count 14, total 66, then the clicks. A click scores
    // its number if a smaller divisor is still free: 13 + 8 + 9 + 10 + 12 + 14 = 66. The closing
    // 11 scores nothing, because its only smaller divisor, 1, went with the 13.
    EXPECT_EQ(zeilen[13], "14 66 13 8 9 10 12 14 11");
}

TEST(KrokTabelle, bisStopsAtTheGivenCount) {
    for (const auto& [argument, anzahl] :
         std::vector<std::pair<std::string, size_t>>{{"1", 1}, {"7", 7}, {"50", 50}}) {
        const Lauf lauf = Starte("--bis " + argument);
        EXPECT_EQ(lauf.status, 0) << argument;
        const auto zeilen = Zeilen(lauf.aus);
        ASSERT_EQ(zeilen.size(), anzahl) << argument;
        // The space is part of the check: for 7 the last line must start with "7 ", so a line for
        // 70 would not pass.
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
