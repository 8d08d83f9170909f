#pragma once

#include "menus/CompleteMenu.h"

/// The level failed panel (menu id 2): the complete panel's layout with replay and menu.
class GameOverMenu : public CompleteMenu {
public:
    /// A new autoreleased panel; null when its layer cannot be built.
    static GameOverMenu* create();
    bool init() override;
    engine::Label* addCaption() override;

    void replay(engine::Object* sender);
};
