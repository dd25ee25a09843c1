/*
 * Throws ribbon bursts by copying a template: StartEfect checks what it needs and picks the launch
 * points, then SpawnRibbon builds, places and dresses one copy per call.
 */
#include "effects/ParticleEffect.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UI.h"

void ParticleEffect::StartEfect(bool isDouble) {
    if (!PF_Ribbon.valid()) {
        Debug::LogError("ParticleEffect '" + gameObject->name + "' has no ribbon template; no burst");
        return;
    }
    if (RibbonSprtes.empty())
        Debug::LogWarning("ParticleEffect '" + gameObject->name + "' has no ribbon pictures");
    const float x = isDouble ? -270.f : 0.f;
    for (int i = 0; i < ParticlaCount; ++i) SpawnRibbon(x);
    if (isDouble)
        for (int i = 0; i < ParticlaCount; ++i) SpawnRibbon(270.f);
}

void ParticleEffect::SpawnRibbon(float x) {
    GameObject* piece = PF_Ribbon.Instantiate(nullptr);
    if (piece == nullptr) return;
    Image* image = piece->GetComponentInChildren<Image>(true);
    // Ribbon moves the transform of its own object, so the launch point goes on the image's
    // transform, with the root as fallback.
    Transform& placed = image != nullptr ? image->transform() : piece->transform;
    placed.localPosition = Vector3(x, -480.f, 0.f);
    piece->SetParent(gameObject);
    // Without pictures the piece still flies, keeping the template's image.
    if (image == nullptr || RibbonSprtes.empty()) return;
    image->sprite = RibbonSprtes[Random::Range(0, static_cast<int>(RibbonSprtes.size()))];
    image->SetNativeSize();
}
