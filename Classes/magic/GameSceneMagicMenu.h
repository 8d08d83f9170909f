#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "shell/Selector.h"

class SpellField;

/// The row of spell buttons in the bottom-right corner, over the magic energy gauge; the
/// target of the buttons' press handlers.
class GameSceneMagicMenu : public engine::Object {
public:
    static GameSceneMagicMenu* create(SpellField* field);
    /// Builds the buttons of the magic manager's spells and the gauge under them.
    bool init(SpellField* field);
    ~GameSceneMagicMenu() override;

    void doStrike(engine::Object* sender);
    void doStop(engine::Object* sender);
    void doShield(engine::Object* sender);

private:
    /// The press handler of the button of spell `id` (a `MagicButtonId`).
    static Selector handlerOf(std::uint32_t id);
};
