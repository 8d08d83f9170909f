#pragma once

#include <string>
#include <vector>

#include "db/DBSkill.h"
#include "db/DBTurret.h"
#include "upgrade/SkillsScene.h"

class TurretMenuButton;

/// The turret shop: the frame of the skills scene around a row of turret icons. A turret not
/// yet bought offers the buy button, a bought one the equip button; the equipped one is marked.
class TurretsScene : public SkillsScene {
public:
    /// A new engine scene holding the turrets scene; the music playing goes on.
    static engine::Scene* scene();
    static TurretsScene* create();
    /// Starts decoding the pictures the scene shows, so that making it later is quick.
    static void prefetchPictures();

    void skills(engine::Object* sender);

    ShopFrame::Routes shopRoutes() const override;
    float initLeftContent() override;
    std::vector<engine::MenuItem*> initMenuUpgradeItems() override;

    /// Selects the turret of the `TurretMenuButton` sender and shows it in the panel.
    void pressMenuItem(engine::Object* sender);
    /// Fills `label` with the turret's factor times the skill's value, and sets the panel's
    /// buttons for the turret's state.
    void initTurretFields(DBTurret* turret, DBSkill* skill, engine::Label* label, const std::string& key);
    /// Buys the selected turret when the balance allows, and equips it.
    void buy(engine::Object* sender = nullptr);
    /// Makes the selected turret, if bought, the one in use.
    void equip(engine::Object* sender = nullptr);

    void cleanup() override;

    TurretMenuButton* getSelectedTurretButton() const { return m_selectedTurretButton; }
    engine::MenuItem* getBuyItem() const { return m_buyItem; }
    engine::MenuItem* getEquipItem() const { return m_equipItem; }

private:
    TurretMenuButton* m_selectedTurretButton = nullptr; // a button in the container
    engine::MenuItem* m_buyItem = nullptr;              // in the panel's menu
    engine::MenuItem* m_equipItem = nullptr;            // in the panel's menu
};
