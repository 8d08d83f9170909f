#pragma once

#include "db/DBSkill.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Label.h"
#include "shell/Selector.h"
#include "upgrade/UpgradeMenuButton.h"

class Scene;

/// One skill of the skill tree: the skill's picture with its level in the bottom-left corner.
/// A touch going down on it calls its down selector on the scene.
class SkillMenuButton : public UpgradeMenuButton {
public:
    /// The button of `skill`, cut from its frame of `sheetName` and sized to the design `size`,
    /// registered as a touch area of `scene`; null when the frame yields no tiles.
    static SkillMenuButton* create(const DBSkill& skill, const char* sheetName, const engine::Size& size,
                                   Scene* scene, Selector selector);
    using UpgradeMenuButton::init;
    virtual bool init(const DBSkill& skill, const char* sheetName, const engine::Size& size, Scene* scene,
                      Selector selector);

    using UpgradeMenuButton::update;
    /// Shows the skill's level again.
    void update();
    /// True when the skill's requirement is not met (the button shows dimmed).
    bool isLocked() const { return m_locked; }

    /// The button's own copy of the record; a purchase updates it with the database.
    DBSkill& getDBSkill() { return m_skill; }
    const DBSkill& getDBSkill() const { return m_skill; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }

private:
    engine::Label* m_levelLabel = nullptr; // a child of the button
    DBSkill m_skill;
    bool m_locked = false;
};
