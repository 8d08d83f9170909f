#pragma once

/// Ids of the battle panels known to `MenuManager`.
enum MenuId : unsigned {
    MenuPause = 0,
    MenuComplete = 1,
    MenuGameOver = 2,
};
