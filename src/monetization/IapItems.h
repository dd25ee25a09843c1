#pragma once
// The items the store sells, by the number the billing and the saved purchases know them by.
#include <cstdint>

struct IapItems {
    enum IAP_ITEMS_ID : int32_t {
        REMOVE_ADS = 0,
        GOLDEN_STRENGTH_5 = 1,
        GOLDEN_ACCURACY_5 = 2,
        GOLDEN_TIMING_5 = 3,
        SILVER_STRENGTH_5 = 4,
        SILVER_ACCURACY_5 = 5,
        SILVER_TIMING_5 = 6,
        IRON_STRENGTH_5 = 7,
        IRON_ACCURACY_5 = 8,
        IRON_TIMING_5 = 9,
        SUPER_SHOT = 10,
        BALL_REVERSE = 11,
        GOLDEN_PACKAGE = 12,
        SILVER_PACKAGE = 13,
        IRON_PACKAGE = 14,
        BALL_ACTION_PACKAGE = 15,
        ALL_SINGLE_UNIT = 16,
        TOTAL_ITEMS = 17,
    };

    static bool IsValid(int item) { return item >= 0 && item < TOTAL_ITEMS; }
};
