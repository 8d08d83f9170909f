#pragma once

/// The game's sounds: effects 1 to 7, music 8 and 9. 0 is no music.
enum SoundId : int {
    SoundNone = 0,
    SoundTurretShot = 1,     // "mfx/turret_shot.mp3"
    SoundEnemyShot = 2,      // "mfx/enemy_shot.mp3"
    SoundEnemyExplode = 3,   // "mfx/enemy_explode.mp3"
    SoundStrikeExplode = 4,  // "mfx/strike_explode.mp3"
    SoundStopExplode = 5,    // "mfx/stop_explode.mp3"
    SoundShieldOn = 6,       // "mfx/shield_on.mp3"
    SoundShieldHit = 7,      // "mfx/shield_hit.mp3"
    SoundMusicGame = 8,      // "mfx/music_game.mp3"
    SoundMusicMenu = 9,      // "mfx/music_menu.mp3"
};
