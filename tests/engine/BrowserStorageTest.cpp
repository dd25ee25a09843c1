// Saves copied to a browser's storage: what waits for a copy runs once that copy (or a later one,
// which holds it too) is confirmed, and only then.
#include "engine/BrowserStorage.h"
#include "support/EngineFixture.h"

#include <vector>

TEST(BrowserStorageTest, WaitersRunOnceTheirCopyOrALaterOneIsConfirmed) {
    // On the desktop a copy is stored as soon as it is made.
    const uint64_t now = BrowserStorage::WriteThrough();
    EXPECT_TRUE(BrowserStorage::Stored(now));
    bool atOnce = false;
    BrowserStorage::WhenStored(now, [&] { atOnce = true; });
    EXPECT_TRUE(atOnce);

    // Copies the browser has not confirmed yet (as in a page): numbers past the last one made.
    std::vector<int> ran;
    BrowserStorage::WhenStored(now + 2, [&] { ran.push_back(2); });
    BrowserStorage::WhenStored(now + 1, [&] {
        ran.push_back(1);
        // A waiter that saves again and waits for that copy is not run by the confirmation running it.
        BrowserStorage::WhenStored(now + 3, [&] { ran.push_back(3); });
    });
    EXPECT_FALSE(BrowserStorage::Stored(now + 1));
    BrowserStorage::Confirmed(now + 1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    BrowserStorage::Confirmed(now + 1);  // told twice: nothing runs twice
    EXPECT_EQ(ran, (std::vector<int>{1}));
    BrowserStorage::Confirmed(now + 3);  // a later copy holds the earlier ones
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(BrowserStorage::Stored(now + 2));
}
