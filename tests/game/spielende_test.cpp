// Tests of the verdict text and the table it reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "spielende.h"

using krok::SpielEndeText;
using krok::TSpielStand;

namespace {

// The four verdicts, byte by byte: carriage returns only, UTF-8 umlauts and ß.
const std::string kKopf = "Game over !!!\x0D";
// Each literal is split after an escape because a hex escape takes every hex digit that follows
// it: "\x0D" run together with "du" would be read as 0x0DD.
const std::string kKrokGewinnt = kKopf + "Der Krok hat gewonnen -\x0D" "du musst noch etwas \xC3\xBC" "ben!";
const std::string kUnentschieden =
    kKopf + "Unentschieden -\x0D" "vielleicht gewinnst du ja beim n\xC3\xA4" "chsten Mal!";
const std::string kBestwert =
    kKopf + "Toll, du hast gewonnen - \x0D" "und das mit gr\xC3\xB6\xC3\x9F" "tm\xC3\xB6" "glicher Punktzahl!";
std::string Prima(int32_t m) {
    return kKopf + "Prima, du hast gewonnen -\x0D" "es geht aber noch besser: Max. Punktzahl = " +
           std::to_string(m);
}

struct Ende {
    std::string name;
    int32_t n;
    // The player's moves only, in order; the totals come from the game as it is played.
    std::vector<int32_t> zuege;
    std::string text;
};

// Plays whole games, so the totals behind each verdict are those the game itself has counted.
class EndeTest : public testing::TestWithParam<Ende> {};

TEST_P(EndeTest, finishedGameGivesItsVerdict) {
    const Ende& e = GetParam();
    TSpielStand s;
    s.NeuesSpiel();
    s.SpielStarten(e.n);
    // Holds the answer to the last move only; an empty move list leaves it false.
    bool zuEnde = false;
    for (int32_t k : e.zuege)
        zuEnde = s.SpielerZieht(k).SpielZuEnde;
    // Stops here when the moves leave the game unfinished, before a verdict is compared.
    ASSERT_TRUE(zuEnde);
    EXPECT_EQ(SpielEndeText(s), e.text);
}

INSTANTIATE_TEST_SUITE_P(
    Partien, EndeTest,
    testing::Values(
        Ende{"countOneIsLost", 1, {1}, kKrokGewinnt},
        Ende{"countTwoOnTwoReachesTheHighestTotal", 2, {2}, kBestwert},
        Ende{"drawIsTestedBeforeTheTable", 3, {3, 2}, kUnentschieden},
        Ende{"winBelowTheHighestTotalNamesIt", 6, {5, 6, 4}, Prima(15)},
        Ende{"fourteenWithTwentyTwoIsLost", 14, {12, 7, 9, 10, 14, 8, 11, 13}, kKrokGewinnt},
        // Opening on 11 instead of 13 ends 64 to 41.
        Ende{"fourteenWithSixtyFourIsAWinBelowSixtySix", 14,
             {11, 8, 9, 10, 12, 14, 13}, Prima(66)},
        Ende{"fourteenAtSixtySixIsTheBest", 14, {13, 8, 9, 10, 12, 14, 11}, kBestwert}),
    [](const testing::TestParamInfo<Ende>& info) { return info.param.name; });

struct Summen {
    std::string name;
    // The player's total, the Krok's total and the count, in the order SpielEndeText takes them.
    int32_t p, k, n;
    std::string text;
};

// Hands the totals over directly, so they need not come from a playable game: 66 to 66 makes 132,
// while the numbers 1 to 14 add up to 105.
class SummenTest : public testing::TestWithParam<Summen> {};

TEST_P(SummenTest, verdictFollowsTheTotals) {
    const Summen& s = GetParam();
    EXPECT_EQ(SpielEndeText(s.p, s.k, s.n), s.text);
}

// For count 14 the table holds 66. A total of 65 names it, 66 and 70 get the top verdict, and 66
// to 66 must still be a draw, so equal totals have to be tested before the table.
INSTANTIATE_TEST_SUITE_P(
    Grenzen, SummenTest,
    testing::Values(
        Summen{"oneBelowTheKrokLoses", 49, 50, 14, kKrokGewinnt},
        Summen{"equalTotalsDrawEvenAtTheTable", 66, 66, 14, kUnentschieden},
        Summen{"oneBelowTheTableIsPrima", 65, 40, 14, Prima(66)},
        Summen{"exactlyTheTableIsToll", 66, 39, 14, kBestwert},
        Summen{"aboveTheTableIsTollToo", 70, 35, 14, kBestwert},
        Summen{"countEighteenNamesItsProvenHighest", 100, 71, 18, Prima(111)},
        Summen{"countFiftyNamesItsHighest", 700, 575, 50, Prima(808)}),
    [](const testing::TestParamInfo<Summen>& info) { return info.param.name; });

// Every text the game gives, for every count and each of the four verdicts:
// three lines separated by single carriage returns, no line feed, no break at
// the end; a win below the table names that count's highest total.
TEST(SpielEndeText, everyVerdictOfEveryCountHasThreeLinesSeparatedByCarriageReturns) {
    for (int32_t n = 1; n <= krok::kGroessteZahl; ++n) {
        // The count itself is the index, so the table needs an entry at kGroessteZahl too.
        const int32_t m = krok::MaxPunktzahl[n];
        // In order: lost, drawn, at the table, above it and one below; for count 14 the last three
        // are 66, 67 and 65 to 0.
        const std::vector<std::pair<int32_t, int32_t>> summen = {
            {1, 2}, {3, 3}, {m, 0}, {m + 1, 0}, {m - 1, 0}};
        for (const auto& [p, k] : summen) {
            const std::string t = SpielEndeText(p, k, n);
            SCOPED_TRACE("N " + std::to_string(n) + ", " + std::to_string(p) + " zu " +
                         std::to_string(k));
            // With start 0, rfind tries position 0 only, so this checks that the text begins with
            // the heading.
            EXPECT_EQ(t.rfind(kKopf, 0), 0u) << t;
            // One return ends the heading and one the second line.
            EXPECT_EQ(std::count(t.begin(), t.end(), '\r'), 2) << t;
            EXPECT_EQ(t.find('\n'), std::string::npos) << t;
            EXPECT_NE(t.back(), '\r');
            // Both conditions are needed: 3 to 3 may lie below m without being a win, and where m
            // is 1 the last pair is 0 to 0, a draw.
            if (p > k && p < m) {
                EXPECT_EQ(t, Prima(m));
            }
        }
    }
}

} // namespace
