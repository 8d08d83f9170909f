#include "magic/MagicStrike.h"

#include <algorithm>
#include <vector>

#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/Explosion.h"
#include "battle/GameScene.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceId.h"
#include "shell/SoundManager.h"

MagicStrike* MagicStrike::create(GameScene* scene)
{
    return engine::createAutoreleased<MagicStrike>(scene, int(ResourceMagicAimStrike));
}

bool MagicStrike::init(GameScene* scene, int aimResource)
{
    if (!Magic::init(scene, aimResource)) return false;
    setRadius(GlobalUtility::applyDimension(skillValue(SkillStrikeRadius)));
    setDamage(skillValue(SkillStrikeDamage));
    setEnergyCost(30);
    setTimeDelay(skillLimit(SkillStrikeDelay, 10));
    return true;
}

bool MagicStrike::doAction()
{
    if (!Magic::doAction()) return false;
    Explosion* explosion = Explosion::create(ResourceExplosion2, getRadius() * 3);
    explosion->setPosition(getCenter());
    m_scene->addChildByTag(LayerExplosion, explosion);
    SoundManager::playSound(SoundStrikeExplode);
    explosion->runAction();

    // Every enemy in range takes its damage before any of them leaves the list.
    std::vector<engine::Ref<Enemy>> destroyed;
    for (const engine::Ref<Enemy>& enemy : EnemyContainer::all()) {
        if (!enemy) break;
        if (std::find(destroyed.begin(), destroyed.end(), enemy) != destroyed.end()) continue;
        if (intersectsEnemy(enemy) && enemy->makeDamage(getDamage())) destroyed.push_back(enemy);
    }
    for (const engine::Ref<Enemy>& enemy : destroyed) {
        enemy->showExplosion();
        EnemyContainer::remove(enemy);
    }
    return true;
}
