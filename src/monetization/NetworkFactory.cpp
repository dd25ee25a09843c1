/*
 * Maps a network type to the single adapter that serves it, with separate tables for interstitials
 * and rewarded videos. Adapters are made on first request and stay owned by their classes, so
 * callers must not delete what they get.
 */
#include "monetization/NetworkFactory.h"

#include "monetization/N_CustomAds.h"
#include "monetization/N_Marlow.h"
#include "monetization/N_Pellar.h"
#include "monetization/N_Tesk.h"
#include "monetization/N_VexaAds.h"
#include "monetization/N_ZindleAds.h"
#include "monetization/R_Marlow.h"
#include "monetization/R_VexaAds.h"
#include "monetization/R_ZindleAds.h"

IAds* NetworkFactory::Network(NetworkType type, GameObject* gameObject) {
    switch (type) {
        case Marlow: return N_Marlow::Instance();
        case VexaAd: return N_VexaAds::Instance();
        case Zindle: return N_ZindleAds::Instance(gameObject);
        case Pellar: return N_Pellar::Instance();
        case Tesk: return N_Tesk::Instance();
        case CustomeAds:
        case Orgy:
        default: return N_CustomAds::Instance();
    }
}

IAds* NetworkFactory::Network_Rewards(NetworkType type, GameObject* gameObject) {
    switch (type) {
        case Zindle: return R_ZindleAds::Instance(gameObject);
        case Marlow: return R_Marlow::Instance();
        // CustomeAds, VexaAd, Pellar, Orgy and Tesk end here: a request for Tesk rewards gets the
        // VexaAd adapter.
        default: return R_VexaAds::Instance();
    }
}

// Destroys the adapters, so pointers handed out earlier must not be used afterwards; the next
// request makes a new one.
void NetworkFactory::ResetForTests() {
    N_CustomAds::ResetForTests();
    N_Marlow::ResetForTests();
    N_VexaAds::ResetForTests();
    N_ZindleAds::ResetForTests();
    N_Pellar::ResetForTests();
    N_Tesk::ResetForTests();
    R_Marlow::ResetForTests();
    R_VexaAds::ResetForTests();
    R_ZindleAds::ResetForTests();
}
