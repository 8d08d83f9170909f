#include "magic/Magic.h"

#include "battle/Enemy.h"
#include "battle/GameScene.h"
#include "db/DBManager.h"
#include "magic/MagicManager.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"

bool Magic::init(GameScene* scene)
{
    m_scene = scene;
    return true;
}

bool Magic::init(GameScene* scene, int aimResource)
{
    m_scene = scene;
    ResourceItem* item = ResourceContainer::resourceById(aimResource);
    m_aim = item ? engine::Sprite::create(item->getName()) : nullptr;
    if (!m_aim) return false;
    SpriteUtility::sizeSpriteProp(m_aim, item->getSize());
    return true;
}

bool Magic::doAction()
{
    return MagicManager::decreaseEnergy(getEnergyCost());
}

void Magic::cleanup()
{
    if (m_aim) m_aim->removeFromParentAndCleanup(true);
    m_aim = nullptr;
}

void Magic::addAim()
{
    if (m_aim && !m_aim->getParent()) m_scene->addChildByTag(LayerAim, m_aim);
    m_scene->setMagic(this);
}

void Magic::runMagic()
{
    m_scene->setMagic(this);
}

void Magic::updateAimPosition(engine::Vec2 point)
{
    if (!m_aim) return;
    const engine::Size& size = m_aim->getContentSize();
    m_aim->setPosition(point.x - size.width * 0.5f, point.y - size.height * 0.5f);
}

engine::Vec2 Magic::centerAim() const
{
    const engine::Size& size = m_aim->getContentSize();
    return m_aim->getPosition() + engine::Vec2(size.width * 0.5f, size.height * 0.5f);
}

void Magic::removeAim()
{
    if (m_aim) {
        setCenter(centerAim());
        m_aim->removeFromParentAndCleanup(false);
    }
    doAction();
}

void Magic::cancelMagic()
{
    if (m_aim) m_aim->removeFromParentAndCleanup(false);
}

bool Magic::intersectsEnemy(Enemy* enemy) const
{
    return intersectsBox(getCenter(), getRadius(), {enemy->getPosition(), enemy->getContentSize()});
}

float Magic::skillValue(DBSkillId id)
{
    DBSkill* skill = DBManager::fetchSkillById(id);
    return skill ? float(skill->getValue()) : 0;
}

float Magic::skillLimit(DBSkillId id, float x)
{
    DBSkill* skill = DBManager::fetchSkillById(id);
    return skill ? DBManager::limitValue(skill, x) : 0;
}
