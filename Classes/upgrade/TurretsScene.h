#pragma once

#include <optional>
#include <string>

#include "db/DBSkill.h"
#include "db/DBTurret.h"
#include "upgrade/UpgradeScene.h"

namespace engine {
class Label;
class Scene;
} // namespace engine

class TurretMenuButton;

/// The turret shop: a row of turret icons in the shop's view. A turret not yet bought offers
/// the buy button in the panel, a bought one the equip button; the equipped one is marked.
class TurretsScene : public UpgradeScene {
public:
    /// A new engine scene holding the turrets scene; the music playing goes on.
    static engine::Scene* scene();
    static TurretsScene* create();
    /// Starts decoding the pictures the scene shows, so that making it later is quick.
    static void prefetchPictures();
    bool init() override;

    void skills(engine::Object* sender);

    /// Selects the turret of the `TurretMenuButton` sender and shows it in the panel.
    void pressMenuItem(engine::Object* sender);
    /// Fills `label` with the turret's factor times the skill's value, and sets the panel's
    /// buttons for the turret's state.
    void initTurretFields(const DBTurret& turret, const std::optional<DBSkill>& skill, engine::Label* label,
                          const std::string& key);
    /// Buys the selected turret when the balance allows, and equips it.
    void buy(engine::Object* sender = nullptr);
    /// Makes the selected turret, if bought, the one in use.
    void equip(engine::Object* sender = nullptr);

    void cleanup() override;

    TurretMenuButton* getSelectedTurretButton() const { return m_selectedTurretButton; }
    engine::MenuItem* getBuyItem() const { return m_buyItem; }
    engine::MenuItem* getEquipItem() const { return m_equipItem; }

private:
    /// The row of turrets, the equipped one selected; returns the width it takes.
    float buildRow();

    TurretMenuButton* m_selectedTurretButton = nullptr; // a button in the container
    engine::MenuItem* m_buyItem = nullptr;              // in the panel's menu
    engine::MenuItem* m_equipItem = nullptr;            // in the panel's menu
};
