/*
 * Picks a piece's tint, speeds and size once in Awake, then moves it step by step in FixedUpdate
 * until it is low enough to destroy.
 */
#include "effects/Ribbon.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace {
constexpr std::array<Color, 4> kRibbonColours{
    Color{1, 0, 0, 1},
    Color{0, 1, 0, 1},
    Color{0, 0, 1, 1},
    Color{1, 0.92156863f, 0.015686275f, 1},
};
}  // namespace

void Ribbon::Awake() {
    if (RibbonImage == nullptr) RibbonImage = gameObject->GetComponent<Image>();
    const Color tint = kRibbonColours[Random::Range(0, static_cast<int>(kRibbonColours.size()))];
    if (RibbonImage != nullptr)
        RibbonImage->color = tint;
    else
        Debug::LogWarning("Ribbon '" + gameObject->name + "' has no image to tint");

    spdX = Random::Range(-10.f, 10.f);
    spdY = Random::Range(15.f, 25.f);
    spdR = Random::Range(-3.f, 3.f);
    const float s = Random::Range(0.8f, 1.5f);
    transform().localScale = Vector3(s, s, 1);
}

void Ribbon::FixedUpdate() {
    timer += Time::fixedDeltaTime;
    Transform& t = transform();
    t.localRotation += spdR;
    const Vector3 p = t.localPosition;
    // spdY keeps its launch value and the growing timer supplies the fall: at 20 the piece stops
    // rising after 2 s.
    t.localPosition = Vector3(p.x + spdX, p.y + spdY - GRAVITY * timer, p.z);
    spdX *= 0.999f;
    // The limit lies 20 units below the launch height SpawnRibbon uses, so a piece is not
    // destroyed where it starts.
    if (t.localPosition.y < -500.f) GameObject::Destroy(gameObject);
}
