// The table of highest totals is proven: the solver's values, a click order
// for each that really reaches it, and a plain search for the small counts.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "loeser.h"
#include "spielende.h"
#include "spielstand.h"

namespace {

class TabelleTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        krok::TLoeser loeser;
        for (int32_t n = 1; n <= 50; ++n)
            loesungen_[n] = loeser.Loese(n);
    }
    static krok::TLoesung loesungen_[51];
};
krok::TLoesung TabelleTest::loesungen_[51];

TEST_F(TabelleTest, tableHoldsTheSolversHighestTotalForEveryCount) {
    for (int32_t n = 1; n <= 50; ++n) {
        EXPECT_EQ(loesungen_[n].Zahl, n);
        EXPECT_EQ(krok::MaxPunktzahl[n], loesungen_[n].Maximum) << "N = " << n;
    }
}

TEST_F(TabelleTest, everyClickOrderPlaysAWholeGameToTheTablesTotal) {
    for (int32_t n = 1; n <= 50; ++n) {
        SCOPED_TRACE("N = " + std::to_string(n));
        krok::TSpielStand s;
        s.NeuesSpiel();
        s.SpielStarten(n);
        const auto& zuege = loesungen_[n].Zuege;
        ASSERT_FALSE(zuege.empty());
        for (size_t i = 0; i < zuege.size(); ++i) {
            const int32_t k = zuege[i];
            ASSERT_GE(k, 1);
            ASSERT_LE(k, n);
            ASSERT_TRUE(s.ZahlFrei(k)) << "click " << i + 1 << " on a used number " << k;
            const bool letzter = i + 1 == zuege.size();
            ASSERT_EQ(s.SpielerZieht(k).SpielZuEnde, letzter) << "click " << i + 1;
        }
        EXPECT_EQ(s.SpielerSumme(), krok::MaxPunktzahl[n]);
    }
}

// A plain search over every free set and every click, lost clicks included,
// with none of the solver's shortcuts. Fast enough for the small counts.
class SchlichteSuche {
public:
    int32_t Wert(uint64_t frei) {
        if (!frei)
            return 0;
        if (auto it = tabelle_.find(frei); it != tabelle_.end())
            return it->second;
        int32_t bester = 0;
        for (uint64_t rest = frei; rest; rest &= rest - 1) {
            const int k = std::countr_zero(rest);
            uint64_t danach = frei & ~(uint64_t{1} << k);
            int32_t gewinn = 0;
            for (int d = 1; d <= k / 2; ++d)
                if (k % d == 0 && (frei >> d & 1)) {
                    danach &= ~(uint64_t{1} << d);
                    gewinn = k;
                }
            bester = std::max(bester, gewinn + Wert(danach));
        }
        tabelle_.emplace(frei, bester);
        return bester;
    }

private:
    std::unordered_map<uint64_t, int32_t> tabelle_;
};

TEST_F(TabelleTest, plainSearchOverAllClicksAgreesForSmallCounts) {
    SchlichteSuche suche;
    for (int32_t n = 1; n <= 28; ++n) {
        uint64_t frei = 0;
        for (int32_t k = 1; k <= n; ++k)
            frei |= uint64_t{1} << k;
        EXPECT_EQ(suche.Wert(frei), loesungen_[n].Maximum) << "N = " << n;
    }
}

} // namespace
