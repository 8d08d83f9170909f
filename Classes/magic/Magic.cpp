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
    m_scene->addChildByTag(LayerAim, m_aim);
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
    return intersectsBox({enemy->getPosition(), enemy->getContentSize()});
}

bool Magic::intersectsBox(const engine::Rect& box) const
{
    const float x = box.origin.x, y = box.origin.y;
    const float w = box.size.width, h = box.size.height;
    const engine::Vec2 corners[] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    for (int i = 0; i < 4; ++i) {
        if (intersectsCircleLine(getCenter(), getRadius(), corners[i], corners[(i + 1) % 4])) return true;
    }
    return false;
}

bool Magic::intersectsCircleLine(engine::Vec2 center, float radius, engine::Vec2 a, engine::Vec2 b)
{
    const engine::Vec2 f = a - center;
    const engine::Vec2 d = b - a;
    const float qa = d.x * d.x + d.y * d.y;
    const float qb = 2 * (f.x * d.x + f.y * d.y);
    const float qc = f.x * f.x + f.y * f.y - radius * radius;
    if (qb > 0) return qc < 0;                     // the segment starts inside, or points away
    if (2 * qa <= -qb) return qa + qb + qc < 0;    // the end point is the nearest
    return 4 * qa * qc - qb * qb < 0;              // a point between the ends is the nearest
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
