#pragma once
// Demo stand-in for a Zindle banner view: made for a placement and a size, registered with the
// scene object that receives its callbacks, loaded, then shown at a position. The banner is a
// strip across the screen that stays through scene changes until the view is disposed.
#include <functional>
#include <memory>
#include <string>

class GameObject;

class ZindleAdView {
public:
    enum class AdSize { BANNER_HEIGHT_50 = 50, BANNER_HEIGHT_90 = 90 };
    enum class AdPosition { CUSTOM, TOP, BOTTOM };
    static inline const std::string NO_FILL = "No fill";
    static inline const std::string NO_PLACEMENT = "Invalid placement id";

    ZindleAdView(std::string placementId, AdSize size);
    ~ZindleAdView();
    ZindleAdView(const ZindleAdView&) = delete;
    ZindleAdView& operator=(const ZindleAdView&) = delete;

    void Register(GameObject* gameObject);
    std::function<void()> AdViewDidLoad;
    std::function<void(const std::string& error)> AdViewDidFailWithError;
    std::function<void()> AdViewWillLogImpression;
    std::function<void()> AdViewDidClick;

    void LoadAd();
    bool Loaded() const { return loaded_; }
    void Show(AdPosition position);
    bool Showing() const { return strip_ != nullptr; }
    GameObject* Strip() const { return strip_; }
    void Dispose();
    bool Disposed() const { return disposed_; }
    AdSize size() const { return size_; }

private:
    std::string placementId_;
    AdSize size_;
    GameObject* registered_ = nullptr;
    GameObject* strip_ = nullptr;
    bool loading_ = false, loaded_ = false, disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
