// Purchases are recorded before they are given, given whole in one save, and given once: by the
// billing's answer, or at the next start when the game was killed in between.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/FaultPoint.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "modes/PowerUpData.h"
#include "monetization/IAPHelper.h"
#include "monetization/StorePurchases.h"
#include "platform/DemoBilling.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {

using Counts = std::array<int, PowerUpData::TOTAL_PW>;

class StorePurchasesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PowerUpData::ResetForTests();
    }
    void TearDown() override {
        FaultPoint::SetForTests(nullptr);
        EngineTest::TearDown();
        PowerUpData::ResetForTests();
    }
    static Counts Stock() { return PowerUpData::GetInstance()->Pw_upCounts; }
    static Counts Plus(Counts c, IapItems::IAP_ITEMS_ID item) {
        for (const IAPHelper::Content& x : IAPHelper::GetItemContents(item)) c[size_t(x.power)] += x.count;
        return c;
    }
    // As at the next start: what is on disk, read afresh.
    void Restart() {
        PlayerPrefs::ResetForTests();
        PowerUpData::ResetForTests();
        PlayerPrefs::Open(dataDir);
    }
    std::string Ledger() const { return dataDir + "/" + DemoBilling::LEDGER_FILE; }
    void HoldInBilling(const std::string& orderId, const std::string& product) {
        std::ofstream(Ledger()) << R"({"version":1,"purchases":[{"orderId":")" << orderId << R"(","productId":")"
                                << product << R"(","state":"PURCHASED"}]})";
    }
};

TEST_F(StorePurchasesTest, APaidOrderIsRecordedGivenOnceAndAcknowledged) {
    const Counts before = Stock();
    IapItems::IAP_ITEMS_ID item{};
    struct Case {
        const char* orderId;
        const char* product;
        StorePurchases::Outcome outcome;
        IapItems::IAP_ITEMS_ID adds;  // TOTAL_ITEMS: nothing
    };
    const Case cases[] = {
        {"GPA.1234-5678", "qx_tf_dw_gold_pack", StorePurchases::Outcome::GIVEN, IapItems::GOLDEN_PACKAGE},
        {"GPA.1234-5678", "qx_tf_dw_gold_pack", StorePurchases::Outcome::ALREADY_GIVEN, IapItems::TOTAL_ITEMS},
        {"GPA.9", "qx_tf_dw_pw_up_all_single", StorePurchases::Outcome::GIVEN, IapItems::ALL_SINGLE_UNIT},
        {"GPA.10", "qx_tf_dw_GOLD_PACK", StorePurchases::Outcome::REFUSED, IapItems::TOTAL_ITEMS},
        {"", "qx_tf_dw_gold_pack", StorePurchases::Outcome::REFUSED, IapItems::TOTAL_ITEMS},
        {"../../x", "qx_tf_dw_gold_pack", StorePurchases::Outcome::REFUSED, IapItems::TOTAL_ITEMS},
        {"a b", "qx_tf_dw_gold_pack", StorePurchases::Outcome::REFUSED, IapItems::TOTAL_ITEMS},
    };
    Counts want = before;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.orderId) + " " + c.product);
        EXPECT_EQ(StorePurchases::Paid(c.orderId, c.product, item), c.outcome);
        if (c.adds != IapItems::TOTAL_ITEMS) want = Plus(want, c.adds);
        EXPECT_EQ(Stock(), want);
    }
    EXPECT_EQ(StorePurchases::Paid(std::string(65, 'a'), "qx_tf_dw_gold_pack", item), StorePurchases::Outcome::REFUSED);
    // On disk: the record under its documented keys, and the counts with it.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("iap_order_GPA.1234-5678_product"), "qx_tf_dw_gold_pack");
    EXPECT_EQ(PlayerPrefs::GetInt("iap_order_GPA.1234-5678_state"), StorePurchases::GIVEN);
    EXPECT_FALSE(PlayerPrefs::HasKey("iap_order_GPA.10_state"));
    EXPECT_EQ(Stock(), want);
}

// What the next start finds: the billing still holding an order (never acknowledged) and the
// record in any of its states.
TEST_F(StorePurchasesTest, TheNextStartGivesWhatWasPaidForAndNotGiven) {
    const std::string order = "DEMO-1-abc";
    const auto pack = IapItems::BALL_ACTION_PACKAGE;
    struct Case {
        const char* what;
        bool inBilling;
        int recorded;  // the record's state on disk
        bool given;    // given at this start
    };
    const Case cases[] = {
        {"paid, nothing recorded", true, StorePurchases::NONE, true},
        {"recorded, not given", true, StorePurchases::PAID, true},
        {"recorded, not given, billing acknowledged it", false, StorePurchases::PAID, true},
        {"given, not acknowledged", true, StorePurchases::GIVEN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        fs::remove(Ledger());
        if (c.inBilling) HoldInBilling(order, "qx_tf_dw_pw_bat_pack");
        if (c.recorded != StorePurchases::NONE) {
            PlayerPrefs::SetString(StorePurchases::ProductKey(order), "qx_tf_dw_pw_bat_pack");
            PlayerPrefs::SetInt(StorePurchases::StateKey(order), c.recorded);
        }
        PlayerPrefs::Save();
        Restart();
        const Counts before = Stock();
        EXPECT_EQ(StorePurchases::GiveUnfinished(), c.given ? 1 : 0);
        EXPECT_EQ(Stock(), c.given ? Plus(before, pack) : before);
        EXPECT_TRUE(DemoBilling::Unacknowledged().empty());
        // And once only: a further start gives nothing more.
        Restart();
        EXPECT_EQ(StorePurchases::GiveUnfinished(), 0);
        EXPECT_EQ(Stock(), c.given ? Plus(before, pack) : before);
        EXPECT_EQ(StorePurchases::StateOf(order), StorePurchases::GIVEN);
    }
}

// A game killed at each moment of a purchase in turn (in a child process, SIGKILL, the way a
// phone ends an app): whatever the moment, the next start has the pack given once and whole, or,
// killed before the payment went through, not at all.
TEST_F(StorePurchasesTest, AKillAtAnyMomentOfAPurchaseLeavesItGivenOnceAndWhole) {
    const auto pack = IapItems::ALL_SINGLE_UNIT;
    IAPHelper::GetInstance();
    const Counts start = Stock();
    PlayerPrefs::Save();
    std::ifstream in(dataDir + "/prefs.json");
    std::stringstream saved;
    saved << in.rdbuf();
    std::set<std::string> killedAt;
    bool finished = false;
    for (int k = 0; k < 100 && !finished; ++k) {
        SCOPED_TRACE(k);
        std::ofstream(dataDir + "/prefs.json", std::ios::trunc) << saved.str();
        fs::remove(Ledger());
        Restart();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The game: a purchase of the pack, killed at the k-th moment it passes.
            ::close(fds[0]);
            int passed = 0;
            FaultPoint::SetForTests([&](const char* where) {
                if (passed++ != k) return;
                [[maybe_unused]] ssize_t n = ::write(fds[1], where, std::strlen(where));
                ::raise(SIGKILL);
            });
            IAPHelper* helper = IAPHelper::GetInstance();
            if (!helper->PurchaseItem(pack) || !DemoBilling::Open()) ::_exit(3);
            DemoBilling::Open()->Confirm();
            StepFrames(2);
            ::_exit(0);
        }
        ::close(fds[1]);
        char where[128] = {};
        [[maybe_unused]] ssize_t n = ::read(fds[0], where, sizeof where - 1);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
            finished = true;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            killedAt.insert(where);
        }
        // The next start, and the one after.
        Restart();
        StorePurchases::GiveUnfinished();
        const Counts afterOne = Stock();
        Restart();
        EXPECT_EQ(StorePurchases::GiveUnfinished(), 0);
        EXPECT_EQ(Stock(), afterOne);
        const bool paid = afterOne != start;
        if (paid) EXPECT_EQ(afterOne, Plus(start, pack)) << "killed at: " << where;
        EXPECT_TRUE(DemoBilling::Unacknowledged().empty());
        // Not paid: only a kill before the billing kept the payment.
        if (!paid) EXPECT_TRUE(std::string(where) == "file written, not yet in place") << where;
    }
    EXPECT_TRUE(finished);
    for (const char* moment : {"file written, not yet in place", "file in place", "paid, not yet told",
                               "recorded, not yet given", "given, not yet acknowledged"})
        EXPECT_TRUE(killedAt.count(moment)) << moment;
}

}  // namespace
