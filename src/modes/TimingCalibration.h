#pragma once
// The player's timing offset: phones differ in how late a touch and the picture arrive, so a
// swipe perfectly timed by the player can come late to the game on one phone. A short run in the
// nets (ten balls, each swiped to meet the ball as it reaches the bat) measures how early or late
// the player's swipes come on average; that average, held to +-MAX_OFFSET_MS, is saved
// ("timing_offset_ms") and every timing judgement counts a swipe that much earlier (positive:
// the player's swipes come late). It can be reset to 0 from the practice pop-up or the settings
// page.
//
// The run itself: Begin opens it, each swiped ball adds how late it came (Add), and after BALLS
// of them the average is the new offset (Finished, Average).
#include <string>
#include <vector>

class TimingCalibration {
public:
    static constexpr const char* PREF_KEY = "timing_offset_ms";
    static constexpr int BALLS = 10;
    static constexpr int MAX_OFFSET_MS = 200;

    // The saved offset in milliseconds (a stored value out of range is held to the range).
    static int OffsetMs();
    static void SetOffsetMs(int ms);
    static void Reset() { SetOffsetMs(0); }
    // The offset a judgement uses: rounded to whole steps of stepSeconds (the game's fixed
    // step), in seconds.
    static double OffsetSeconds(double stepSeconds);
    // "+50 ms (late)", "-20 ms (early)", "0 ms (none)": how the player's swipes come
    static std::string OffsetText(int ms);

    // The run in progress (null when none).
    static TimingCalibration* Current();
    static void Begin();
    static void End();

    // One swiped ball: how late it came in milliseconds (negative: early). Ignored once the
    // run has all its balls.
    void Add(double lateMs);
    int Balls() const { return int(samples_.size()); }
    bool Finished() const { return Balls() >= BALLS; }
    // The average of the balls so far, rounded and held to the range (0 with none).
    int Average() const;
    // Ends the run with its average as the saved offset; returns it.
    int Save() const;
    // "Calibrating: ball 3 of 10"
    std::string ProgressText() const;

private:
    std::vector<double> samples_;
};
