#pragma once

/// Child layers of the battle scene; each layer's tag is also its z-order.
enum LayerTag : int {
    LayerBackground = 0,
    LayerEnemy = 1,
    LayerWall = 2,
    LayerShield = 3,
    LayerEnemyBullet = 4,
    LayerTurretBullet = 5,
    LayerTurret = 6,
    LayerExplosion = 7,
    LayerStatus = 8,
    LayerAim = 9,
    LayerMenu = 10,
};

/// Sub-layers of `LayerEnemy`, again with tag equal to z-order.
enum EnemySubLayerTag : int {
    EnemyLayerShadow = 0,
    EnemyLayerBody = 1,
    EnemyLayerFreeze = 2,
    EnemyLayerBar = 3,
};
