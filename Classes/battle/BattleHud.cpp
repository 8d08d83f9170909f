#include "battle/BattleHud.h"

#include <string>

#include "battle/BattleContext.h"
#include "battle/LayerTag.h"
#include "battle/LevelLoader.h"
#include "battle/Wall.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "magic/MagicManager.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"
#include "utils/Bar.h"

namespace {

constexpr float kIconSize = 18;
constexpr float kIconGap = 2;
constexpr float kTextSize = 14;
constexpr float kTopMargin = 6;
constexpr float kTextGap = 10;
// The stage progress bar starts this far right of the wall's bar (its layout, as built by the
// wave builder).
constexpr float kProgressBarGap = 20;

engine::Sprite* skillIcon(const char* frame)
{
    ResourceItem* sheet = ResourceContainer::resourceById(ResourceUpgradeMenuItems);
    SpriteUtility::Sprites tiles = SpriteUtility::initFromPlist(sheet->getName(), frame, 2, 1);
    return tiles.empty() ? nullptr : tiles.front().get();
}

// The first walking frame of the first kind, facing the wall as the enemies do.
engine::Sprite* enemyIcon()
{
    const LevelLoader* loader = LevelLoader::mLevelLoader;
    if (!loader || loader->getKinds().empty()) return nullptr;
    SpriteUtility::Sprites tiles = SpriteUtility::initFromFile("enemy/" + loader->getKinds().front().getName() + "/body.png", 1, 2);
    if (tiles.empty()) return nullptr;
    tiles.front()->setFlipX(true);
    return tiles.front().get();
}

} // namespace

BattleHud* BattleHud::create(BattleContext* battle)
{
    return engine::createAutoreleased<BattleHud>(battle);
}

bool BattleHud::init(BattleContext* battle)
{
    m_scene = battle;
    addBarIcons();
    addTopBand();
    return true;
}

void BattleHud::addBarIcons()
{
    const float size = GlobalUtility::applyDimension(kIconSize);
    const float gap = GlobalUtility::applyDimension(kIconGap);
    const float y = m_scene->getEnergyBarY() + (m_scene->getEnergyBarHeight() - size) * 0.5f;
    const auto place = [&](engine::Sprite* icon, float x) {
        if (!icon) return;
        SpriteUtility::sizeSprite(icon, {size, size});
        icon->setPosition(x, y);
        m_scene->addChildByTag(LayerStatus, icon);
    };
    // The wall's bar starts under the wall, with no room before it: its icon covers its start,
    // which stays full longest. The other two sit in the gap before their bar.
    if (Bar* wallBar = m_scene->getWall() ? m_scene->getWall()->getEnergyBar() : nullptr) {
        place(skillIcon("skill_wall.png"), wallBar->getPosition().x - gap);
        const float progressLeft =
            wallBar->getPosition().x + wallBar->getContentSize().width + GlobalUtility::applyDimension(kProgressBarGap);
        place(enemyIcon(), progressLeft - size - gap);
    }
    if (Bar* magicBar = MagicManager::getEnergyBar()) place(skillIcon("skill_magic_energy.png"), magicBar->getPosition().x - size - gap);
}

void BattleHud::addTopBand()
{
    const float textSize = GlobalUtility::applyDimension(kTextSize);
    m_stage = FontUtility::create("field.stage", textSize);
    m_coins = FontUtility::create("field.format", textSize);
    if (!m_stage || !m_coins) return;
    FontUtility::update(m_stage, "field.stage", std::to_string(m_scene->getStage()));
    m_scene->addChildByTag(LayerStatus, m_stage);
    ResourceItem* coinResource = ResourceContainer::resourceById(ResourceCoin);
    if ((m_coin = engine::Sprite::create(coinResource->getName()))) {
        const float side = m_stage->getContentSize().height;
        SpriteUtility::sizeSprite(m_coin, {side, side});
        m_scene->addChildByTag(LayerStatus, m_coin);
    }
    m_scene->addChildByTag(LayerStatus, m_coins);
    placeTopBand();
    showCoins(0);
}

// The stage's word, then the coin and the coins earned, from the field's left edge.
void BattleHud::placeTopBand()
{
    const engine::Rect field = m_scene->getBattleArea();
    const float top = GlobalUtility::screenHeight() - GlobalUtility::heightAds() - GlobalUtility::applyDimension(kTopMargin);
    const float y = top - m_stage->getContentSize().height;
    float x = field.origin.x + GlobalUtility::applyDimension(kTextGap);
    m_stage->setPosition(x, y);
    x += m_stage->getContentSize().width + GlobalUtility::applyDimension(kTextGap);
    if (m_coin) {
        m_coin->setPosition(x, y);
        x += m_stage->getContentSize().height + GlobalUtility::applyDimension(kIconGap); // the coin is as tall as the text
    }
    m_coins->setPosition(x, y);
}

void BattleHud::relabel()
{
    if (!m_stage || !m_coins) return;
    FontUtility::update(m_stage, "field.stage", std::to_string(m_scene->getStage()));
    placeTopBand();
}

void BattleHud::showCoins(std::int64_t coins)
{
    if (m_coins) FontUtility::update(m_coins, "field.format", std::to_string(coins));
}
