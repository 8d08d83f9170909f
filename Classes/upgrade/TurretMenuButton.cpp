#include "upgrade/TurretMenuButton.h"

#include "shell/Scene.h"

TurretMenuButton* TurretMenuButton::create(DBTurret* turret, const std::string& fileName,
                                           const engine::Size& size, Scene* scene,
                                           Selector selector)
{
    return engine::createAutoreleased<TurretMenuButton>(turret, fileName, size, scene, selector);
}

bool TurretMenuButton::init(DBTurret* turret, const std::string& fileName,
                            const engine::Size& size, Scene* scene, Selector selector)
{
    if (!TiledSpriteButton::init(fileName, 2, 1, size, scene, nullptr)) return false;
    m_turret = turret;
    setDownSelector(selector);
    scene->registerTouchArea(this);
    return true;
}

void TurretMenuButton::cleanup()
{
    m_turret = nullptr;
    UpgradeMenuButton::cleanup();
}
