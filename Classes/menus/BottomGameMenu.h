#pragma once

#include "menus/BottomMenu.h"

/// The title screen's bar: the common bar plus a leaderboard button when the host has one.
class BottomGameMenu : public BottomMenu {
public:
    /// A new autoreleased bar built into `parent`; null on failure.
    static BottomGameMenu* create(engine::Node* parent);
    bool init(engine::Node* parent);

    void showLeaderboard(engine::Object* sender);
};
