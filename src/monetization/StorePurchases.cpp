#include "monetization/StorePurchases.h"

#include <cctype>
#include <vector>

#include "engine/FaultPoint.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "modes/PowerUpData.h"
#include "monetization/BannerController.h"
#include "monetization/IAPHelper.h"
#include "monetization/IAPResult.h"
#include "platform/DemoBilling.h"

namespace {

IapItems::IAP_ITEMS_ID ItemOf(const std::string& productId) {
    for (int i = 0; i < IapItems::TOTAL_ITEMS; ++i)
        if (IAPHelper::ProductIds()[size_t(i)] == productId) return IapItems::IAP_ITEMS_ID(i);
    return IapItems::TOTAL_ITEMS;
}

// What the item holds, into the preferences (not saved here).
void Give(IapItems::IAP_ITEMS_ID item) {
    if (item == IapItems::REMOVE_ADS) {
        PlayerPrefs::SetInt(IAPResult::REMOVE_ADS_KEY, 1);
        // Without this the ad layer would go on showing ads to a player who paid to lose them.
        PlayerPrefs::SetInt(IAPResult::ADS_OFF_KEY, 1);
        return;
    }
    for (const IAPHelper::Content& c : IAPHelper::GetItemContents(item))
        PowerUpData::GetInstance()->AddToStock(c.power, c.count);
}

void Acknowledge(const std::string& orderId) {
    FaultPoint::Reach("given, not yet acknowledged");
    if (!DemoBilling::Acknowledge(orderId))
        Debug::LogWarning("Store: order " + orderId + " is given but not yet acknowledged; the next start does it");
}

}  // namespace

bool StorePurchases::IsValidOrderId(const std::string& orderId) {
    if (orderId.empty() || orderId.size() > 64) return false;
    for (unsigned char c : orderId)
        if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

StorePurchases::STATE StorePurchases::StateOf(const std::string& orderId) {
    const int s = PlayerPrefs::GetInt(StateKey(orderId), NONE);
    return s == PAID || s == GIVEN ? STATE(s) : NONE;
}

bool StorePurchases::Owns(IapItems::IAP_ITEMS_ID item) {
    return item == IapItems::REMOVE_ADS && PlayerPrefs::GetInt(IAPResult::REMOVE_ADS_KEY, 0) == 1;
}

StorePurchases::Outcome StorePurchases::Paid(const std::string& orderId, const std::string& productId,
                                             IapItems::IAP_ITEMS_ID& item) {
    item = ItemOf(productId);
    if (!IsValidOrderId(orderId) || !IapItems::IsValid(item)) {
        Debug::LogError("Store: a payment for an order that is not ours (order \"" + Debug::Clip(orderId) +
                        "\", product \"" + Debug::Clip(productId) + "\"); nothing given");
        return Outcome::REFUSED;
    }
    if (StateOf(orderId) == GIVEN) {
        Debug::Log("Store: order " + orderId + " (" + productId + ") was given before");
        Acknowledge(orderId);
        return Outcome::ALREADY_GIVEN;
    }
    // Recorded first: from here on the next start knows it was paid for.
    if (StateOf(orderId) == NONE) {
        PlayerPrefs::SetString(ProductKey(orderId), productId);
        PlayerPrefs::SetInt(StateKey(orderId), PAID);
        PlayerPrefs::Save();
        FaultPoint::Reach("recorded, not yet given");
    }
    // Given whole, with the mark that it was, in one save.
    Give(item);
    PlayerPrefs::SetInt(StateKey(orderId), GIVEN);
    Debug::Log("Store: gave order " + orderId + " (" + productId + ")");
    PlayerPrefs::SaveThen([orderId](bool committed) {
        // Not committed (the disk refused): the billing keeps it, the next start gives it again
        // from what is on disk, where it was not given.
        if (committed) Acknowledge(orderId);
    });
    if (item == IapItems::REMOVE_ADS) BannerController::RemoveForGood();
    return Outcome::GIVEN;
}

int StorePurchases::GiveUnfinished() {
    int given = 0;
    IapItems::IAP_ITEMS_ID item = IapItems::TOTAL_ITEMS;
    for (const DemoBilling::Purchase& p : DemoBilling::Unacknowledged()) {
        Debug::Log("Store: the billing service still holds order " + p.orderId + " (" + p.productId + ")");
        if (Paid(p.orderId, p.productId, item) == Outcome::GIVEN) ++given;
    }
    // Recorded and paid for, but the billing service no longer says so: given all the same.
    std::vector<std::string> recorded;
    const std::string head = "iap_order_", tail = "_state";
    for (const auto& [key, state] : PlayerPrefs::Ints())
        if (state == PAID && key.size() > head.size() + tail.size() && key.rfind(head, 0) == 0 &&
            key.compare(key.size() - tail.size(), tail.size(), tail) == 0)
            recorded.push_back(key.substr(head.size(), key.size() - head.size() - tail.size()));
    for (const std::string& orderId : recorded) {
        Debug::Log("Store: order " + orderId + " was paid for and not yet given");
        if (Paid(orderId, PlayerPrefs::GetString(ProductKey(orderId)), item) == Outcome::GIVEN) ++given;
    }
    return given;
}
