#pragma once

#include "engine/core/Object.h"

class GameScene;

/// The row of spell buttons in the bottom-right corner, over the magic energy gauge; the
/// target of the buttons' press handlers.
class GameSceneMagicMenu : public engine::Object {
public:
    static GameSceneMagicMenu* create(GameScene* scene);
    /// Builds the buttons of the magic manager's spells and the gauge under them.
    bool init(GameScene* scene);
    ~GameSceneMagicMenu() override;

    void doStrike(engine::Object* sender);
    void doStop(engine::Object* sender);
    void doShield(engine::Object* sender);

private:
    GameScene* m_scene = nullptr; // the battle scene outlives its button row
};
