/*
 * Keeps one skill's level text and dimming in step with the button's own copy of the record. init
 * stores the copy, makes the label and ends with update, which takes the level from the copy but
 * fetches the required skill from the database. After a purchase both must hold the new figures
 * before update is called again.
 */
#include "upgrade/SkillMenuButton.h"

#include <string>

#include "db/DBManager.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/Scene.h"
#include "upgrade/SkillRules.h"

namespace {
constexpr float kLevelFontSize = 10;
constexpr int kLevelZOrder = 2;
// A skill whose requirement is not met shows dimmed: it cannot be bought yet.
constexpr engine::Color3B kLockedColor{96, 100, 112};
constexpr engine::Color3B kOpenColor{255, 255, 255};
} // namespace

SkillMenuButton* SkillMenuButton::create(const DBSkill& skill, const char* sheetName,
                                         const engine::Size& size, Scene* scene, Selector selector)
{
    return engine::createAutoreleased<SkillMenuButton>(skill, sheetName, size, scene, selector);
}

bool SkillMenuButton::init(const DBSkill& skill, const char* sheetName, const engine::Size& size,
                           Scene* scene, Selector selector)
{
    if (!TiledSpriteButton::init(sheetName, skill.getSpriteName(), 2, 1, size, scene, nullptr)) {
        return false;
    }
    // Stored before update runs below, since the level and the requirement are read from this
    // copy.
    m_skill = skill;
    setDownSelector(selector);
    m_levelLabel = FontUtility::create("", GlobalUtility::applyDimension(kLevelFontSize));
    // Drawn over the picture's own colours.
    m_levelLabel->setOutline(1);
    addChild(m_levelLabel, kLevelZOrder);
    scene->registerTouchArea(this);
    update();
    return true;
}

void SkillMenuButton::update()
{
    m_levelLabel->setString(std::to_string(m_skill.getLevel()));
    const int dependId = m_skill.getDependId();
    // A negative depend id means that the skill needs no other, so nothing is fetched and the
    // skill is not blocked.
    const std::optional<DBSkill> required =
        dependId >= 0 ? DBManager::fetchSkillById(static_cast<DBSkillId>(dependId)) : std::nullopt;
    // Being locked changes only the tint here; the button is not disabled by it.
    m_locked = SkillRules::isBlocked(m_skill, required);
    for (engine::Sprite* image : {m_normalImage.get(), m_selectedImage.get()})
        if (image) image->setColor(m_locked ? kLockedColor : kOpenColor);
}
