#pragma once
// Which adapter serves each network, for interstitials and for rewarded videos.
#include "monetization/IAds.h"
#include "monetization/NetworkType.h"

class GameObject;

class NetworkFactory {
public:
    // The interstitial adapter of type (a value outside the list is served like CustomeAds).
    // gameObject is the asking ads controller's object; Zindle records it for its callbacks.
    static IAds* Network(NetworkType type, GameObject* gameObject);
    // The rewarded adapter: Zindle and Marlow have their own, every other network VexaAd's.
    static IAds* Network_Rewards(NetworkType type, GameObject* gameObject);
    // Forgets every adapter (tests start clean).
    static void ResetForTests();
};
