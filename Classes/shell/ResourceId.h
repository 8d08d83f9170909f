#pragma once

/// Rows of the picture registry (`ResourceContainer`). Ids without a row have no entry.
enum ResourceId : int {
    ResourceMainMenu = 0,            // "main_menu.plist"
    ResourceMainMenuBackground = 1,  // "main_menu_background.png"
    ResourceSound = 2,               // "sound.png", 2 tiles
    ResourceButtons = 4,             // "buttons.plist"
    ResourceMenuBackground = 5,      // "menu_background.plist"
    ResourceExplosion = 6,           // "explosion.png"
    ResourceExplosion2 = 7,          // "explosion_2.png"
    ResourceExplosionIce = 8,        // "explosion_ice.png"
    ResourceExplosionShield = 9,     // "explosion_shield.png"
    ResourceMagicButtons = 10,       // "magic_buttons.plist"
    ResourceMagicAimStrike = 11,     // "magic_aim_strike.png"
    ResourceMagicAimStop = 12,       // "magic_aim_stop.png"
    ResourceMagicEffectStop = 13,    // "magic_effect_stop.png"
    ResourceMagicShield = 14,        // "magic_shield.png"
    ResourceWall = 15,               // "wall.png"
    ResourceBars = 16,               // "bars.plist"
    ResourceUpgradeMenuItems = 17,   // "upgrade_menu_items.plist"
    ResourceUpgradeMenuLines = 18,   // "upgrade_menu_lines.plist"
    ResourceCoin = 19,               // "coin.png"
    ResourcePause = 20,              // "pause.png", 2 tiles
    ResourceStatusBarTank = 21,      // "status_bar_tank.png"
    ResourceSkillsLine = 23,         // "skills_line.png"
    ResourceSpeed = 24,              // "speed.png", 2 tiles
};
