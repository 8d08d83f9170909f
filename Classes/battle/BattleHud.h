#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

class BattleContext;

/// What the battle's HUD says beyond its bars and buttons: an icon at the start of each bar
/// (wall, waves to come, magic), and in the top band the stage number and the coins earned so
/// far. Lives in the status layer, so the free field keeps clear of it. Build it after the
/// wall's bar and the magic bar exist and before the waves are laid out.
class BattleHud : public engine::Object {
public:
    static BattleHud* create(BattleContext* battle);
    bool init(BattleContext* battle);

    /// Shows `coins` as the coins earned in this stage.
    void showCoins(std::int64_t coins);
    /// Draws the stage's word again in the current language, and the band after it moves along.
    void relabel();
    engine::Label* getStageLabel() const { return m_stage; }
    engine::Label* getCoinsLabel() const { return m_coins; }

private:
    void addBarIcons();
    void addTopBand();
    void placeTopBand();

    BattleContext* m_scene = nullptr;       // the battle scene owns the HUD
    engine::Label* m_stage = nullptr;   // in the status layer
    engine::Label* m_coins = nullptr;   // in the status layer
    engine::Sprite* m_coin = nullptr;   // in the status layer
};
