#pragma once
// The billing dialog of this desktop build, in place of the phone's store: a box over the
// whole canvas asking "Buy <item> for <price>?" with Cancel and Buy. The answer is delivered
// on the main thread, on the frame after the press, as the phone's billing service would call
// back: Buy -> true, Cancel -> false. A dialog that goes away unanswered (its scene unloaded)
// answers false. One dialog at a time.
#include <functional>
#include <string>

#include "engine/Component.h"

class DemoBilling : public Component {
public:
    using Answer = std::function<void(bool bought)>;

    // Opens the dialog in the active scene. False (logged) while another one is open.
    static bool Show(const std::string& item, const std::string& price, Answer done);
    // The open dialog (null when none).
    static DemoBilling* Open() { return _open; }

    static constexpr const char* OBJECT_NAME = "DemoBillingDialog";
    static constexpr int SORTING_ORDER = 5000;  // above every pop-up of the game

    std::string question;  // the line the dialog shows
    void Confirm();
    void Cancel();

    void Update() override;
    void OnDestroy() override;

private:
    void Answered(bool bought);
    Answer done_;
    bool answered_ = false;
    bool answer_ = false;
    bool delivered_ = false;
    static inline DemoBilling* _open = nullptr;
};
