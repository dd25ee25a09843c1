#pragma once
// The commentator: after a six, a four or a dismissal it has the sound player speak one of a
// few recorded lines of that kind, picked at random. The player can switch it off from the
// pause screen; the choice is remembered.
#include <cstdint>
#include <memory>

class Commentry {
public:
    enum _COMMENTRY_ID : int32_t {
        SOUND_SIX = 0,
        SOUND_FOUR = 1,
        SOUND_OUT = 2,
    };

    static constexpr const char* SAVE_DATA_COMMENTRY = "commentry_state";

    // The commentator; made on first use, reading its switch from the preferences.
    static Commentry* GetInstance();
    // Forgets the commentator, so the next GetInstance reads the switch again (tests).
    static void ResetForTests();

    void PlayCommentry(_COMMENTRY_ID type);
    bool CommentryEnable() const { return isCommentryEnable; }
    void SetEnableCommentry(bool state);

    bool isCommentryEnable = true;

private:
    Commentry();
    static inline std::unique_ptr<Commentry> _instance;
};
