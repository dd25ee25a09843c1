#pragma once
// Named moments between two steps that must not be torn apart (a file written but not yet in
// place, a payment recorded but not yet given). The game passes them and nothing happens; a
// test can stop the program dead at any one of them, the way a phone kills an app, and then
// check what the next start finds on disk.
#include <functional>

class FaultPoint {
public:
    static void Reach(const char* where);
    // Called at every point reached (null: none). Tests only.
    static void SetForTests(std::function<void(const char* where)> onReach);
};
