/*
 * Resets a ball's phase and outcome, and keeps the first outcome reported.
 */
#include "match/rules/Delivery.h"

void Delivery::Begin() {
    phase_ = Phase::RUN_UP;
    outcome_.reset();
}

bool Delivery::Finish(const Outcome& outcome) {
    if (outcome_) return false;
    outcome_ = outcome;
    return true;
}
