#pragma once

#include "db/DBSkill.h"
#include "engine/core/Geometry.h"
#include "upgrade/MenuLine.h"
#include "upgrade/UpgradeScene.h"

namespace engine {
class Scene;
} // namespace engine

class SkillMenuButton;
class TiledSpriteButton;

/// The skill shop between stages: the tree of skill buttons in the shop's view, the selected
/// skill's figures and price in its panel, and the upgrade button there.
class SkillsScene : public UpgradeScene {
public:
    /// A new engine scene holding the skills scene; starts the menu music.
    static engine::Scene* scene();
    static SkillsScene* create();
    /// Starts decoding the pictures the scene shows, so that making it later is quick.
    static void prefetchPictures();
    bool init() override;

    void turrets(engine::Object* sender);

    /// Builds the button of `skill` at `point` in the container and, recursively, those of the
    /// skills hanging from it.
    SkillMenuButton* buildSkillItems(const DBSkill& skill, engine::Vec2 point);
    /// Draws the connector `line` right of `button`; returns where the next button goes.
    engine::Vec2 addLine(TiledSpriteButton* button, int line);
    /// Selects the skill of the `SkillMenuButton` sender and shows it in the panel.
    void pressMenuItem(engine::Object* sender);
    /// Buys the next upgrade of the selected skill when the balance allows.
    void upgrade(engine::Object* sender = nullptr);
    void cleanup() override;

    TiledSpriteButton* getSelectedButton() const { return m_selectedButton; }

private:
    /// The two trees, the wall's selected; returns the width they take.
    float buildTrees();

    engine::Size m_singleLineSize;
    engine::Size m_forkLineSize;
    TiledSpriteButton* m_selectedButton = nullptr; // a button in the container
    float m_treeRightEdge = 0;
};
