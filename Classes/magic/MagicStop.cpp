#include "magic/MagicStop.h"

#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/Explosion.h"
#include "battle/GameScene.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
#include "shell/SoundManager.h"

namespace {

constexpr float kIceFrameTime = 0.03f;
constexpr int kIceColumns = 5;
constexpr int kIceRows = 2;

} // namespace

MagicStop* MagicStop::create(GameScene* scene)
{
    return engine::createAutoreleased<MagicStop>(scene, int(ResourceMagicAimStop));
}

bool MagicStop::init(GameScene* scene, int aimResource)
{
    if (!Magic::init(scene, aimResource)) return false;
    setRadius(GlobalUtility::applyDimension(skillValue(SkillStopRadius)));
    setStopTime(skillValue(SkillStopTime));
    setEnergyCost(30);
    setTimeDelay(skillLimit(SkillStopDelay, 10));
    return true;
}

bool MagicStop::doAction()
{
    if (!Magic::doAction()) return false;
    Explosion* explosion =
        Explosion::create(ResourceExplosionIce, getRadius() * 3, kIceFrameTime, kIceColumns, kIceRows);
    explosion->setPosition(getCenter());
    m_scene->addChildByTag(LayerExplosion, explosion);
    SoundManager::playSound(SoundStopExplode);
    explosion->runAction();

    for (const engine::Ref<Enemy>& enemy : EnemyContainer::all()) {
        if (!enemy) break;
        if (intersectsEnemy(enemy)) enemy->pauseActions(enemy->isBoss() ? kBossStopTime : getStopTime());
    }
    return true;
}
