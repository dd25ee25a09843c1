#pragma once
// The milestones page: every milestone in a row with its name, what it asks and, when earned,
// the date; otherwise its progress ("38 of 50 runs"). The badge of an earned one is gold.
#include <array>

#include "engine/Component.h"
#include "engine/Texture.h"
#include "modes/Milestones.h"

class Image;
class Text;

class ManagerScreenMilestones : public Component {
public:
    struct Row {
        Image* Badge = nullptr;
        Text* Name = nullptr;
        Text* Description = nullptr;
        Text* State = nullptr;  // "Earned 3 Jan 2027" or the progress
    };
    // Set in the scene.
    std::array<Row, Milestones::COUNT> Rows{};
    Text* Summary = nullptr;  // "4 of 13 earned"
    SpritePtr EarnedBadge, OpenBadge;

    // What a row's last line says.
    static std::string StateText(const Milestones& m, int id);

    void Refresh();
    void OnBack();
    void OnEnable() override;
    void OnDisable() override;
};
