/*
 * Holds what the spells share: the aim sprite, the cast's centre and the hand-over to the field as
 * current spell. An aimed cast runs `addAim`, then `updateAimPosition` as the finger moves, then
 * `removeAim`, which stores the centre that `explode` reads.
 */
#include "magic/Magic.h"

#include "db/DBManager.h"
#include "magic/SpellField.h"
#include "shell/ResourceContainer.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "utils/Explosion.h"

bool Magic::init(SpellField* field)
{
    m_field = field;
    return true;
}

bool Magic::init(SpellField* field, int aimResource)
{
    m_field = field;
    ResourceItem* item = ResourceContainer::resourceById(aimResource);
    m_aim = item ? engine::Sprite::create(item->getName()) : nullptr;
    if (!m_aim) return false;
    SpriteUtility::sizeSpriteProp(m_aim, item->getSize());
    return true;
}

void Magic::cleanup()
{
    if (m_aim) m_aim->removeFromParentAndCleanup(true);
    m_aim = nullptr;
}

void Magic::addAim()
{
    // A second press while the aim is shown must not add the sprite to a parent again.
    if (m_aim && !m_aim->getParent()) m_field->addAim(m_aim);
    m_field->setMagic(this);
}

void Magic::runMagic()
{
    m_field->setMagic(this);
}

void Magic::updateAimPosition(engine::Vec2 point)
{
    if (!m_aim) return;
    const engine::Size& size = m_aim->getContentSize();
    // The position is the picture's lower left corner: an 80 x 80 aim centred on (200, 150) sits
    // at (160, 110), and `centerAim` adds the halves back.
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
}

void Magic::cancelMagic()
{
    // The stored centre stays that of the previous cast.
    if (m_aim) m_aim->removeFromParentAndCleanup(false);
}

void Magic::explode(Explosion* explosion, SoundId sound)
{
    // Placed and added to the field before its action starts.
    explosion->setPosition(getCenter());
    m_field->addEffect(explosion);
    SoundManager::playSound(sound);
    explosion->runAction();
}

float Magic::skillValue(DBSkillId id)
{
    const std::optional<DBSkill> skill = DBManager::fetchSkillById(id);
    return skill ? float(skill->getValue()) : 0;
}

float Magic::skillLimit(DBSkillId id, float x)
{
    const std::optional<DBSkill> skill = DBManager::fetchSkillById(id);
    return skill ? DBManager::limitValue(*skill, x) : 0;
}
