// Tests of the game state and the move rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "spielstand.h"

using krok::TSpielStand;
using krok::TZugErgebnis;

namespace {

// NeuesSpiel has to come along with SpielStarten: the first zeroes the move number and totals, the
// second sets the count and frees the numbers but leaves the totals alone.
TSpielStand Gestartet(int32_t n) {
    TSpielStand s;
    s.NeuesSpiel();
    s.SpielStarten(n);
    return s;
}

// One expected move: the number clicked and what the move must report.
struct Zug {
    // The sums are running totals after the move, not what the move added, and restAnzahl is
    // likewise counted after it. krokTeiler is compared as a vector, so it must list the divisors
    // in ascending order.
    int32_t zahl;
    bool fuerSpieler;
    std::vector<int32_t> krokTeiler;
    int32_t spielerSumme;
    int32_t krokSumme;
    int32_t restAnzahl;
    bool spielZuEnde;
};

struct Partie {
    std::string name;
    int32_t n;
    std::vector<Zug> zuege;
};

class PartieTest : public testing::TestWithParam<Partie> {};

// Each figure is checked in the returned result and, where the state has it too, in the state
// itself, so the two cannot drift apart unnoticed.
TEST_P(PartieTest, everyMoveReportsAndChangesExactlyWhatTheRuleSays) {
    const Partie& p = GetParam();
    TSpielStand s = Gestartet(p.n);
    int32_t nummer = 0;
    for (const Zug& z : p.zuege) {
        SCOPED_TRACE("move " + std::to_string(nummer + 1) + " on " + std::to_string(z.zahl));
        const TZugErgebnis e = s.SpielerZieht(z.zahl);
        ++nummer;
        EXPECT_EQ(e.ZugNummer, nummer);
        EXPECT_EQ(s.ZugNummer(), nummer);
        EXPECT_EQ(e.Zahl, z.zahl);
        EXPECT_EQ(e.FuerSpieler, z.fuerSpieler);
        EXPECT_EQ(e.KrokTeiler, z.krokTeiler);
        EXPECT_EQ(e.SpielerSumme, z.spielerSumme);
        EXPECT_EQ(e.KrokSumme, z.krokSumme);
        EXPECT_EQ(s.SpielerSumme(), z.spielerSumme);
        EXPECT_EQ(s.KrokSumme(), z.krokSumme);
        EXPECT_EQ(s.RestAnzahl(), z.restAnzahl);
        EXPECT_EQ(e.SpielZuEnde, z.spielZuEnde);
        EXPECT_FALSE(s.ZahlFrei(z.zahl));
        for (int32_t d : z.krokTeiler)
            EXPECT_FALSE(s.ZahlFrei(d)) << d;
    }
}

// In the game with fourteen numbers, 12 takes 1, 2, 3, 4 and 6: 12 to 16, and 14 - 6 = 8 numbers
// stay free. 7 has lost its only proper divisor, 1, and goes to the Krok, 23. 10 finds only 5
// still free, which is enough: 22 to 28 + 9 + 5... the row before it has the Krok at 32, so 37.
// The game ends 22 to 83, together 105, the sum of 1 to 14.
INSTANTIATE_TEST_SUITE_P(
    Partien, PartieTest,
    testing::Values(
        Partie{"firstMoveOnOneGoesToTheKrok", 14, {{1, false, {}, 0, 1, 13, false}}},
        Partie{"countOneEndsAfterOneLostMove", 1, {{1, false, {}, 0, 1, 0, true}}},
        Partie{"countTwoOnTwoEndsWhenADivisorIsTheLastFreeNumber", 2,
               {{2, true, {1}, 2, 1, 0, true}}},
        Partie{"countTwoOneThenTwoGivesBothToTheKrok", 2,
               {{1, false, {}, 0, 1, 1, false}, {2, false, {}, 0, 3, 0, true}}},
        Partie{"fourAfterOneAndTwoGoesToTheKrokDespiteItsDivisors", 4,
               {{1, false, {}, 0, 1, 3, false},
                {2, false, {}, 0, 3, 2, false},
                {4, false, {}, 0, 7, 1, false},
                {3, false, {}, 0, 10, 0, true}}},
        Partie{"fourteenNumbersMoveByMove", 14,
               {{12, true, {1, 2, 3, 4, 6}, 12, 16, 8, false},
                {7, false, {}, 12, 23, 7, false},
                {9, false, {}, 12, 32, 6, false},
                {10, true, {5}, 22, 37, 4, false},
                {14, false, {}, 22, 51, 3, false},
                {8, false, {}, 22, 59, 2, false},
                {11, false, {}, 22, 70, 1, false},
                {13, false, {}, 22, 83, 0, true}}},
        Partie{"fortyEightHasTheMostDivisors", 50,
               {{48, true, {1, 2, 3, 4, 6, 8, 12, 16, 24}, 48, 76, 40, false}}}),
    [](const testing::TestParamInfo<Partie>& info) { return info.param.name; });

// Before any start the count is already 14 and all fifty flags are free, yet RestAnzahl is 0: the
// remaining count is not simply the number of free flags.
TEST(SpielStand, startsWithCountFourteenAllNumbersFreeAndNothingPlayed) {
    const TSpielStand s;
    EXPECT_EQ(s.ZahlenAnzahl(), 14);
    EXPECT_EQ(s.RestAnzahl(), 0);
    EXPECT_EQ(s.ZugNummer(), 0);
    EXPECT_EQ(s.SpielerSumme(), 0);
    EXPECT_EQ(s.KrokSumme(), 0);
    for (int32_t k = 1; k <= 50; ++k)
        EXPECT_TRUE(s.ZahlFrei(k)) << k;
}

// Every proper divisor of k is smaller than k, so in ascending order it is already gone when k is
// clicked. The Krok therefore gets the whole sum, 1275.
TEST(SpielStand, ascendingClicksGiveEveryNumberToTheKrok) {
    TSpielStand s = Gestartet(50);
    TZugErgebnis e;
    for (int32_t k = 1; k <= 50; ++k) {
        e = s.SpielerZieht(k);
        ASSERT_FALSE(e.FuerSpieler) << k;
        ASSERT_TRUE(e.KrokTeiler.empty()) << k;
        ASSERT_EQ(e.SpielZuEnde, k == 50) << k;
    }
    EXPECT_EQ(e.ZugNummer, 50);
    EXPECT_EQ(s.SpielerSumme(), 0);
    EXPECT_EQ(s.KrokSumme(), 50 * 51 / 2);
    EXPECT_EQ(s.RestAnzahl(), 0);
}

// 12 takes six numbers off the board and 7 one more, which leaves 14 - 7 = 7. NeuesSpiel must
// leave this as it is; only SpielStarten frees the numbers again.
TEST(SpielStand, newGameInTheMiddleZeroesMovesAndTotalsButKeepsCountAndFreeFlags) {
    TSpielStand s = Gestartet(14);
    s.SpielerZieht(12);
    s.SpielerZieht(7);
    s.NeuesSpiel();
    EXPECT_EQ(s.ZugNummer(), 0);
    EXPECT_EQ(s.SpielerSumme(), 0);
    EXPECT_EQ(s.KrokSumme(), 0);
    EXPECT_EQ(s.ZahlenAnzahl(), 14);
    EXPECT_EQ(s.RestAnzahl(), 7);
    for (int32_t k : {1, 2, 3, 4, 6, 7, 12})
        EXPECT_FALSE(s.ZahlFrei(k)) << k;
    // 15 and 50 lie above the count and still have flags, which stay free.
    for (int32_t k : {5, 8, 9, 10, 11, 13, 14, 15, 50})
        EXPECT_TRUE(s.ZahlFrei(k)) << k;

    // The next game starts on the zeroed totals with move 1.
    s.SpielStarten(5);
    // 1, 2 and 4 were used up in the game before. That 4 now scores and brings the Krok 1 + 2 = 3
    // shows that the start freed them.
    const TZugErgebnis e = s.SpielerZieht(4);
    EXPECT_EQ(e.ZugNummer, 1);
    EXPECT_EQ(e.SpielerSumme, 4);
    EXPECT_EQ(e.KrokSumme, 3);
}

TEST(SpielStand, startFreesAllFiftyAndLeavesMoveNumberAndTotals) {
    TSpielStand s = Gestartet(50);
    // These moves make both totals non-zero, 48 + 50 + 49 = 147 for the player and 76 + 40 + 7 =
    // 123 for the Krok, so a start that cleared them would be noticed.
    for (int32_t k : {48, 50, 49})
        s.SpielerZieht(k);
    const int32_t spieler = s.SpielerSumme();
    const int32_t krokSumme = s.KrokSumme();
    s.SpielStarten(3);
    EXPECT_EQ(s.ZahlenAnzahl(), 3);
    EXPECT_EQ(s.RestAnzahl(), 3);
    EXPECT_EQ(s.ZugNummer(), 3);
    EXPECT_EQ(s.SpielerSumme(), spieler);
    EXPECT_EQ(s.KrokSumme(), krokSumme);
    for (int32_t k = 1; k <= 50; ++k)
        EXPECT_TRUE(s.ZahlFrei(k)) << k;
}

// Random complete games: after every move the invariants of the state hold.
TEST(SpielStand, randomGamesKeepTheInvariantsAfterEveryMove) {
    // The fixed seed makes a failing game repeatable with the same standard library; the trace
    // below names the game and its count.
    std::mt19937 zufall(20261215);
    for (int partie = 0; partie < 3000; ++partie) {
        const int32_t n = std::uniform_int_distribution<int32_t>(1, 50)(zufall);
        SCOPED_TRACE("game " + std::to_string(partie) + ", N = " + std::to_string(n));
        TSpielStand s = Gestartet(n);
        // The test's own record of the free numbers, kept apart from the state and compared with
        // it after each move. Index 0 is unused, so that a number is its own index.
        std::vector<bool> frei(51, true);
        int32_t benutzteSumme = 0;
        bool zuEnde = false;
        while (!zuEnde) {
            std::vector<int32_t> freie;
            for (int32_t k = 1; k <= n; ++k)
                if (frei[k])
                    freie.push_back(k);
            // If no number is left, the move before should have reported the end. Stopping here
            // also keeps freie.size() - 1 from wrapping round below.
            ASSERT_FALSE(freie.empty());
            const int32_t k =
                freie[std::uniform_int_distribution<size_t>(0, freie.size() - 1)(zufall)];
            const TZugErgebnis e = s.SpielerZieht(k);

            // Exactly the clicked number and the Krok's divisors stop being free.
            std::vector<int32_t> genommen = e.KrokTeiler;
            genommen.push_back(k);
            // This must run before the record is updated: frei still shows the board before the
            // move, so a divisor that had been taken earlier is caught here.
            for (int32_t d : e.KrokTeiler) {
                ASSERT_TRUE(frei[d]);
                ASSERT_EQ(k % d, 0);
                ASSERT_LT(d, k);
            }
            for (int32_t g : genommen) {
                frei[g] = false;
                benutzteSumme += g;
            }
            ASSERT_TRUE(std::is_sorted(e.KrokTeiler.begin(), e.KrokTeiler.end()));
            // adjacent_find sees only neighbours, so it rules out duplicates only because the list
            // has just been shown to be sorted.
            ASSERT_EQ(std::adjacent_find(e.KrokTeiler.begin(), e.KrokTeiler.end()),
                      e.KrokTeiler.end());
            // No number up to 50 has more than nine proper divisors; 48 has exactly nine.
            ASSERT_LE(e.KrokTeiler.size(), 9u);
            ASSERT_EQ(e.FuerSpieler, !e.KrokTeiler.empty());
            // Every free proper divisor was taken.
            for (int32_t d = 1; d < k; ++d) {
                if (k % d == 0) {
                    ASSERT_FALSE(s.ZahlFrei(d)) << d;
                }
            }

            // The check runs to 50, not n, so that a move which touches a flag above the count
            // fails too.
            for (int32_t j = 1; j <= 50; ++j)
                ASSERT_EQ(s.ZahlFrei(j), frei[j]) << j;
            // The range skips the unused index 0 and ends after n, because the flags above the
            // count stay free and do not belong to this game.
            ASSERT_EQ(s.RestAnzahl(), std::count(frei.begin() + 1, frei.begin() + n + 1, true));
            ASSERT_EQ(s.SpielerSumme() + s.KrokSumme(), benutzteSumme);
            // Each move uses up at least the clicked number, and more when the Krok gets divisors,
            // so there are never more moves than used numbers. This is also why the loop ends.
            ASSERT_LE(s.ZugNummer(), n - s.RestAnzahl());
            ASSERT_EQ(e.SpielZuEnde, s.RestAnzahl() == 0);
            zuEnde = e.SpielZuEnde;
        }
        // At the end each number from 1 to n has gone to one side exactly once, so the totals add
        // up to the sum of 1 to n, for example 105 with count 14.
        EXPECT_EQ(s.SpielerSumme() + s.KrokSumme(), n * (n + 1) / 2);
        EXPECT_LE(s.ZugNummer(), n);
    }
}

} // namespace
