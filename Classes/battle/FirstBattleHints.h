#pragma once

#include "engine/core/Object.h"

namespace engine {
class Label;
class Node;
} // namespace engine

class HintedBattle;

/// Short hints for the player's first battle, one at a time, each until the player has done
/// what it says once: hold on an enemy to fire; keep on one enemy (after a few seconds of
/// sweeping fire without a kill); cast a spell (once the energy allows one); and, while a spell
/// is armed, where to press. It watches the battle each frame and changes nothing in it.
class FirstBattleHints : public engine::Object {
public:
    enum Hint { HintNone, HintFire, HintFocus, HintSpell, HintArmed };

    /// Starts watching `scene`; the hints are drawn in its aim layer.
    static FirstBattleHints* create(HintedBattle* battle);
    bool init(HintedBattle* battle);
    ~FirstBattleHints() override;

    /// One frame's look at the battle.
    void update(float dt);
    /// Hides the hint while a panel is up (true), or brings it back (false).
    void setSuspended(bool suspended);
    /// Draws the hint on screen again in the current language.
    void relabel();
    /// The hint on screen.
    Hint getShown() const { return m_shown; }
    engine::Label* getLabel() const { return m_label; }

private:
    Hint wanted() const;
    void show(Hint hint);
    void layOut(Hint hint);

    HintedBattle* m_scene = nullptr; // the battle scene owns the hints
    engine::Node* m_panel = nullptr; // in the aim layer
    engine::Label* m_label = nullptr; // child of m_panel
    Hint m_shown = HintNone;
    bool m_fired = false;
    bool m_focused = false;
    bool m_cast = false;
    bool m_armedCast = false;
    bool m_sweeping = false;
    float m_firingTime = 0;   // seconds of fire since the last kill
    float m_sweptDegrees = 0; // how far the turret turned in that time
    float m_lastRotation = 0;
    int m_lastKills = 0;
    float m_lastEnergy = 0;
    bool m_wasArmed = false;
};
