// The boundary confetti: bursts, the pieces' launch values and their flight.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "effects/ParticleEffect.h"
#include "effects/Ribbon.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/EngineFixture.h"

namespace {

// Makes a plain sprite covering a whole w by h texture, with no image file needed.
SpritePtr MakeSprite(int w, int h) {
    auto tex = std::make_shared<Texture>(w, h, std::vector<uint32_t>(w * h, 0xffffffffu));
    return Sprite::Whole(tex);
}

// The template is a function that builds one piece under the given parent. The effect's own object
// is that parent, which is why the tests can find the pieces among its children.
Template RibbonTemplate() {
    return Template([](GameObject* parent) {
        GameObject* piece = GameObject::Create("Ribbon", parent);
        piece->AddComponent<Image>();
        piece->AddComponent<Ribbon>();
        return piece;
    });
}

class ParticleEffectTest : public EngineTest {
protected:
    ParticleEffect* effect = nullptr;
    std::vector<SpritePtr> sprites;

    void SetUp() override {
        EngineTest::SetUp();
        // The three sizes differ, so an image size that did not follow its picture would show up.
        sprites = {MakeSprite(12, 30), MakeSprite(20, 8), MakeSprite(16, 16)};
        GameObject* obj = GameObject::Create("Celebration");
        effect = obj->AddComponent<ParticleEffect>();
        effect->PF_Ribbon = RibbonTemplate();
        effect->RibbonSprtes = sprites;
        // This is the number for one fountain: a four throws 10 pieces, a six throws 20.
        effect->ParticlaCount = 10;
    }

    // n frames of exactly one physics step each.
    void StepFixed(int n) { StepFrames(n, Time::fixedDeltaTime); }
    // Returns a snapshot. Pieces delete themselves, so pointers from it must not be used after a
    // piece has fallen out.
    std::vector<GameObject*> Pieces() const { return effect->gameObject->children(); }
};

TEST_F(ParticleEffectTest, AFourThrowsOneFountainFromTheBottomCentre) {
    effect->StartEfect(false);
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 10u);
    for (GameObject* p : pieces) {
        EXPECT_EQ(p->transform.localPosition, Vector3(0, -480, 0));
        auto* image = p->GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        bool known = false;
        for (auto& s : sprites) known = known || image->sprite == s;
        EXPECT_TRUE(known);
        EXPECT_EQ(image->size, image->sprite->size());
    }
}

TEST_F(ParticleEffectTest, ASixThrowsTwoFountainsFromTheBottomCorners) {
    effect->StartEfect(true);
    auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 20u);
    // Pieces are listed in creation order: the first ten belong to the left fountain, the next ten
    // to the right one.
    for (size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(pieces[i]->transform.localPosition, Vector3(i < 10 ? -270.f : 270.f, -480, 0)) << i;
}

TEST_F(ParticleEffectTest, PiecesGetEveryPictureAndColourWithinTheirRanges) {
    // Two fountains of 200 give 400 random pieces, enough that a picture or colour missing by
    // chance is practically ruled out.
    effect->ParticlaCount = 200;
    effect->StartEfect(true);
    std::set<const Sprite*> pictures;
    std::set<std::vector<float>> colours;
    for (GameObject* p : Pieces()) {
        auto* r = p->GetComponent<Ribbon>();
        auto* image = p->GetComponent<Image>();
        ASSERT_EQ(r->RibbonImage, image);
        pictures.insert(image->sprite.get());
        // Stored as a vector of four floats because a set needs an ordering, which vectors already
        // have.
        colours.insert({image->color.r, image->color.g, image->color.b, image->color.a});
        EXPECT_GE(r->spdX, -10.f);
        EXPECT_LE(r->spdX, 10.f);
        EXPECT_GE(r->spdY, 15.f);
        EXPECT_LE(r->spdY, 25.f);
        EXPECT_GE(r->spdR, -3.f);
        EXPECT_LE(r->spdR, 3.f);
        const Vector3 s = p->transform.localScale;
        EXPECT_EQ(s.x, s.y);
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.5f);
        EXPECT_EQ(s.z, 1.f);
    }
    EXPECT_EQ(pictures.size(), sprites.size());
    const std::set<std::vector<float>> expected{
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}};
    // Comparing whole sets checks both ways: no colour is missing and no unexpected one turns up.
    EXPECT_EQ(colours, expected);
}

TEST_F(ParticleEffectTest, APieceLaunchedAtTwentyRisesForAboutTwoSecondsThenFalls) {
    effect->ParticlaCount = 1;
    effect->StartEfect(false);
    GameObject* piece = Pieces().at(0);
    auto* r = piece->GetComponent<Ribbon>();
    // Replaces the random launch values before the first step, so the flight can be calculated.
    r->spdX = 5.f;
    r->spdY = 20.f;
    r->spdR = 2.f;

    float bestY = piece->transform.localPosition.y;
    float peakTimer = 0;
    // 150 steps: up for about 100 of them, then back down, still well above the bottom.
    for (int step = 0; step < 150; ++step) {
        const float before = piece->transform.localPosition.y;
        StepFixed(1);
        const float y = piece->transform.localPosition.y;
        if (y > bestY) {
            bestY = y;
            peakTimer = r->timer;
        }
        // The timer advances before the move. The first step therefore has timer 0.02 and rises 20
        // - 0.2 = 19.8, not 20.
        EXPECT_NEAR(y - before, 20.f - 10.f * r->timer, 1e-3f);
    }
    // At 2.0 s the move is zero, so rounding decides whether the last rise is counted at 1.98 or
    // 2.0; the tolerance is just over one step.
    EXPECT_NEAR(peakTimer, 2.0f, 0.021f);
    // The rise is the sum of 20 - 10 t over 100 steps: 990 units.
    EXPECT_NEAR(bestY, -480.f + 990.f, 2.f);
    // 150 steps add up to 3000 - 0.2 * 11325 = 735 units, which is 255 below the peak of 990.
    EXPECT_LT(piece->transform.localPosition.y, bestY - 100.f);
}

TEST_F(ParticleEffectTest, APieceSpinsDriftsAndSlowsSideways) {
    effect->ParticlaCount = 1;
    effect->StartEfect(false);
    GameObject* piece = Pieces().at(0);
    auto* r = piece->GetComponent<Ribbon>();
    r->spdX = 10.f;
    r->spdR = -3.f;
    // The turn is measured from wherever the piece starts, so the starting angle does not matter.
    const float rot0 = piece->transform.localRotation;
    StepFixed(3);
    EXPECT_NEAR(piece->transform.localRotation, rot0 - 9.f, 1e-4f);
    // Each step moves by the current speed and then cuts it to 0.999 of itself, so the first move
    // is the full 10.
    EXPECT_NEAR(piece->transform.localPosition.x, 10.f + 9.99f + 9.98001f, 1e-3f);
    EXPECT_NEAR(r->spdX, 10.f * 0.999f * 0.999f * 0.999f, 1e-5f);
    EXPECT_NEAR(r->timer, 3 * Time::fixedDeltaTime, 1e-6f);
}

TEST_F(ParticleEffectTest, APieceRemovesItselfOnceBelowMinusFiveHundred) {
    effect->ParticlaCount = 1;
    effect->StartEfect(false);
    GameObject* piece = Pieces().at(0);
    auto* r = piece->GetComponent<Ribbon>();
    // With no upward speed the piece falls from its first step, which makes the crossing easy to
    // count.
    r->spdY = 0.f;
    // y after n steps: -480 - 0.2 * (1 + ... + n): -498.2 after 13, -501 after 14.
    StepFixed(13);
    ASSERT_EQ(effect->gameObject->childCount(), 1);
    EXPECT_NEAR(piece->transform.localPosition.y, -498.2f, 1e-3f);
    StepFixed(1);
    // The piece is gone in the same frame that takes it below the limit, so its pointer must not
    // be read from here on.
    EXPECT_EQ(effect->gameObject->childCount(), 0);
}

TEST_F(ParticleEffectTest, ABurstWithoutATemplateIsLoggedAndSpawnsNothing) {
    effect->PF_Ribbon = Template();
    // Emptied first, so that the message found below can only come from this burst.
    Debug::ClearCapture();
    effect->StartEfect(true);
    EXPECT_EQ(effect->gameObject->childCount(), 0);
    EXPECT_NE(Debug::Captured().find("no ribbon template"), std::string::npos);
}

}  // namespace
