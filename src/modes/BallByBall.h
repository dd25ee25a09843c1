#pragma once
// The balls of the match being played, one mark each, in the order they were bowled: what the
// result page's row and wagon wheel, the share text and the sim's figures read. A ball taken
// back by the reverse-ball power-up leaves the list, as it leaves the score.
//
// This header includes nothing of the game, so any layer may use it.
#include <cstdint>
#include <string>
#include <vector>

struct BallMark {
    enum KIND : int32_t {
        DOT = 0,   // no run
        RUNS = 1,  // 1, 2, 3 (or 5) runs, run or given
        FOUR = 2,
        SIX = 3,
        OUT = 4,   // a dismissal (a run-out's completed runs are in runs)
    };

    KIND kind = DOT;
    int32_t runs = 0;  // runs credited to the batting side on this ball

    // Where a ball the bat met went (for the wagon wheel); hit false: it never left the bat
    // (missed, bowled, left alone).
    bool hit = false;
    float angle = 90;  // degrees on the ground from the striker: 0 along +x, 90 up the field
    float reach = 0;   // how far it got, as a fraction of the way to the boundary rope (1: the rope or over it)

    // The mark of a ball that credited runs and was or was not a dismissal (a four and a six are
    // told apart from run runs by their total).
    static BallMark FromCount(int32_t runs, bool isOut) {
        BallMark m;
        m.runs = runs < 0 ? 0 : runs;
        if (isOut)
            m.kind = OUT;
        else if (m.runs == 0)
            m.kind = DOT;
        else if (m.runs == 4)
            m.kind = FOUR;
        else if (m.runs == 6)
            m.kind = SIX;
        else
            m.kind = RUNS;
        return m;
    }

    // One short symbol: "." a dot ball, the runs ("1", "2", "3", "4", "5", "6"), "W" a wicket.
    std::string Symbol() const {
        if (kind == OUT) return "W";
        if (kind == DOT) return ".";
        return std::to_string(runs);
    }
};

struct BallByBall {
    std::vector<BallMark> balls;

    void Add(const BallMark& m) { balls.push_back(m); }
    // The last ball is taken back; nothing happens with no ball.
    void RemoveLast() {
        if (!balls.empty()) balls.pop_back();
    }
    void Clear() { balls.clear(); }
    bool Empty() const { return balls.empty(); }
    int Count() const { return static_cast<int>(balls.size()); }

    // The symbols an over (six balls) at a time, the overs apart: "..14W6 1.2" (the first group
    // starts at the first ball of the record).
    std::string RowByOvers() const {
        std::string out;
        for (size_t i = 0; i < balls.size(); ++i) {
            if (i && i % 6 == 0) out += ' ';
            out += balls[i].Symbol();
        }
        return out;
    }
    // The symbols joined by sep, e.g. ". 1 4 W 6".
    std::string Row(const std::string& sep = " ") const {
        std::string out;
        for (size_t i = 0; i < balls.size(); ++i) {
            if (i) out += sep;
            out += balls[i].Symbol();
        }
        return out;
    }
};
