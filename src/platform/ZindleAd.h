#pragma once
// Demo stand-in for one Zindle full-screen ad object: an interstitial or a rewarded video for
// one placement. Make it, register it with the scene object that receives its callbacks, set
// the handlers, LoadAd(), and Show() once it has loaded. A shown ad is used up.
//
// Rewarded videos: when the video has played to its end the SDK logs the impression and the
// server validates the reward (both events, in that order); a video closed early gets neither.
// Closing reports AdDidClose and then the activity's end (RewardedVideoAdActivityDestroyed).
#include <functional>
#include <memory>
#include <string>

class GameObject;

class ZindleAd : public std::enable_shared_from_this<ZindleAd> {
public:
    enum class Kind { INTERSTITIAL, REWARDED_VIDEO };
    // Error text of a load that found no ad, or of a placement that is not set.
    static inline const std::string NO_FILL = "No fill";
    static inline const std::string NO_PLACEMENT = "Invalid placement id";

    ZindleAd(Kind kind, std::string placementId);

    Kind kind() const { return kind_; }
    const std::string& PlacementId() const { return placementId_; }
    void Register(GameObject* gameObject);
    GameObject* RegisteredObject() const { return registered_; }

    std::function<void()> AdDidLoad;
    std::function<void(const std::string& error)> AdDidFailWithError;
    std::function<void()> AdWillLogImpression;
    std::function<void()> AdDidClose;
    std::function<void()> RewardedVideoAdDidSucceed;       // server validated the reward
    std::function<void()> RewardedVideoAdDidFail;          // server did not validate
    std::function<void()> RewardedVideoAdActivityDestroyed;

    void LoadAd();
    bool IsValid() const;   // loaded, not shown, not disposed
    bool Show();
    void Dispose();
    bool Disposed() const { return disposed_; }

private:
    Kind kind_;
    std::string placementId_;
    GameObject* registered_ = nullptr;  // recorded only; the demo never reaches into it
    bool loading_ = false, loaded_ = false, shown_ = false, disposed_ = false;
};
