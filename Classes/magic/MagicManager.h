#pragma once

#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "magic/MagicButtonBean.h"
#include "magic/MagicButtonId.h"

class Bar;
class Magic;
class MagicMenuItem;
class SceneItem;
class SpellField;

/// The spells of one battle, their buttons and the magic energy with its refill and gauge.
/// One instance per stage, kept by the stage's world and installed in `mMagicManager`; the
/// class-wide operations work on it.
class MagicManager : public engine::Object {
public:
    using Buttons = std::map<std::uint32_t, engine::Ref<MagicButtonBean>>;

    /// Every spell costs this much energy.
    static constexpr float kEnergyCost = 30;

    static MagicManager* mMagicManager; // borrowed from the stage's world; null between stages

    /// Makes and installs the stage's instance unless one is installed; the caller keeps it.
    static MagicManager* initialize(SpellField* field);
    /// An instance that is not installed.
    static MagicManager* create(SpellField* field);
    bool init(SpellField* field);
    ~MagicManager() override;

    /// Strike, stop, shield: the map iterates in that order.
    static const Buttons& getButtons();
    static Magic* magicById(std::uint32_t id);
    /// The button paired with `magic`, or null.
    static MagicMenuItem* getMagicMenuItem(Magic* magic);
    /// Builds the gauge at (x, the scene's bar y), fills the energy and starts the refill.
    static void createEnergyBar(float x, float width);
    static Bar* getEnergyBar();
    /// One refill step of 1 energy, up to the maximum.
    static void increaseEnergy();
    /// Lights each button whose spell the energy covers; darkens the others.
    static void activateButtons();
    /// Pays for the battle's current spell; true when the cast may go on (enough energy, and
    /// released on the shield button for the shield, anywhere else for strike and stop).
    static bool decreaseEnergy(float cost);
    /// The finger was lifted: pays for `magic`, then casts it; nothing when it cannot be paid.
    static void cast(Magic* magic);
    static void updateEnergyBar(float energy);
    /// Tears the spells and buttons down and uninstalls the instance.
    static void cleanup();

    /// Keeps the button row alive as long as the manager: it is the buttons' target.
    static void setMagicMenu(engine::Object* menu);
    static float getEnergy();
    static float getMaximumEnergy();
    /// Seconds between two refill steps.
    static float getRefillInterval();

private:
    void addMagic(Magic* magic, std::uint32_t id, const char* frame);
    void showEnergy();

    SpellField* m_field = nullptr; // the stage's world, which owns the manager
    Bar* m_energyBar = nullptr;    // in the battle's status layer
    float m_energy = 0;
    float m_maximumEnergy = 0;
    float m_refillInterval = 0;
    Buttons m_buttons;
    std::vector<engine::Ref<Magic>> m_magics;
    std::vector<engine::Ref<SceneItem>> m_sceneItems;
    engine::Ref<engine::Object> m_magicMenu; // the buttons' target
};
