#include "upgrade/SkillsScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "battle/Enemy.h"
#include "battle/Turret.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "shell/AdsUtility.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "shell/SoundId.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/ShopColors.h"
#include "upgrade/ShopView.h"
#include "upgrade/SkillRules.h"

namespace {

constexpr int kSceneTouchPriority = -1;
constexpr int kScrollTouchPriority = 0;
constexpr float kFontSize = 14;

std::string number(std::int64_t value)
{
    return std::to_string(value);
}

/// A skill value as the panel shows it. A faster turret makes the enemies walk faster, so the
/// turret speed also says by how much, with the equipped turret's factor.
std::string tenths(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(value));
    return text;
}

/// Seconds a skill stands for at `value`: (limit - value + step) * x * 0.01, as the battle
/// turns it into a time.
float secondsAt(const DBSkill& skill, std::int64_t value, float x)
{
    return float(skill.getLimitValue() - value + skill.getStepValue()) * x * 0.01f;
}

/// A skill value with its unit or meaning, so that a player can compare "now" and "next".
/// Spells recharge in half their time delay (the refill sweep's pace).
std::string valueWithUnit(const DBSkill& skill, std::int64_t value)
{
    switch (skill.getId()) {
    case SkillWall:
    case SkillMagicEnergy: return FontUtility::format(localizedString("field.unit.energy"), {number(value)});
    case SkillTurretDamage:
    case SkillStrikeDamage: return FontUtility::format(localizedString("field.unit.damage"), {number(value)});
    case SkillMagicRefill: {
        const float interval = secondsAt(skill, value, 1);
        return FontUtility::format(localizedString("field.unit.refill"), {tenths(interval > 0 ? 1 / interval : 0)});
    }
    case SkillStrikeRadius:
    case SkillStopRadius: return FontUtility::format(localizedString("field.unit.radius"), {number(value)});
    case SkillStopTime:
    case SkillShieldTime: return FontUtility::format(localizedString("field.unit.seconds"), {number(value)});
    case SkillStrikeDelay:
    case SkillStopDelay:
    case SkillShieldDelay:
        return FontUtility::format(localizedString("field.unit.recharge"), {tenths(secondsAt(skill, value, 10) * 0.5f)});
    default: return number(value);
    }
}

std::string valueText(const DBSkill& skill, std::int64_t value)
{
    if (skill.getId() != SkillTurretSpeed) return valueWithUnit(skill, value);
    const DBTurret* turret = DBManager::fetchEquippedTurretItem();
    const int speedValue = Turret::speedValueFor(int(value), skill.getLimitValue(), turret ? turret->getAbilityFactor() : 1);
    const long hurry = std::lround((Enemy::walkSpeedUp(speedValue) - 1) * 100);
    const std::string rate = turret ? SkillsScene::shotsText(*turret, skill, int(value), "field.unit.rate") : number(value);
    return FontUtility::format(localizedString("field.hurry"), {rate, number(hurry)});
}

} // namespace

std::string SkillsScene::shotsText(const DBTurret& turret, const DBSkill& speed, int skillValue, const char* unitKey)
{
    return FontUtility::format(localizedString(unitKey),
                               {tenths(Turret::shotsPerSecond(turret, speed, skillValue))});
}

engine::Scene* SkillsScene::scene()
{
    SoundManager::playMusic(SoundMusicMenu);
    engine::Scene* scene = engine::Scene::create();
    if (SkillsScene* layer = create()) scene->addChild(layer);
    return scene;
}

void SkillsScene::prefetchPictures()
{
    ShopFrame::prefetchPictures();
    engine::TextureCache& cache = engine::TextureCache::instance();
    // The skills' pictures and the sheets of their level marks.
    for (const char* picture : {"upgrade_menu_items.png", "upgrade_menu_lines.png"}) cache.prefetch(picture);
    cache.prefetch(ResourceContainer::resourceById(ResourceSkillsLine)->getName());
}

SkillsScene* SkillsScene::create()
{
    return engine::createAutoreleased<SkillsScene>();
}

bool SkillsScene::init()
{
    if (!Scene::init()) return false;
    setKeypadEnabled(true);
    setTouchEnabled(true);

    const engine::Size screen = GlobalUtility::screenSize();
    const float topBand = ShopFrame::bandHeight();
    m_pad = screen.width * 0.029f;

    m_singleLineSize = GlobalUtility::sizeProp({25, 21});
    m_forkLineSize = GlobalUtility::sizeProp({21, 75});

    const engine::Size viewSize{screen.width * 0.6f, (screen.height - topBand) * 0.8f};
    const float strip = (screen.height - topBand) - viewSize.height;
    m_frame = ShopFrame::create(shopRoutes(), strip);
    m_view = ShopView::create(viewSize);
    if (!m_frame || !m_view) return false;
    m_informationLayer = engine::Layer::create();
    addChild(m_frame->getBackground(), 0);
    addChild(m_frame->getTopLayer(), 1);
    addChild(m_view->getScrollView(), 1);
    addChild(m_informationLayer, 1);
    addChild(m_frame->getBottomLayer(), 1);

    m_view->getScrollView()->setPosition(m_pad, strip);
    m_informationLayer->setContentSize(
        {screen.width - viewSize.width - 3.5f * m_pad, viewSize.height});
    m_informationLayer->setPosition(3 * m_pad + viewSize.width, strip);
    initInformationLayer();
    m_view->finish(initLeftContent(), m_frame->getBottomLayer());
    return true;
}

void SkillsScene::initInformationLayer()
{
    const engine::Size info = m_informationLayer->getContentSize();
    const float f = GlobalUtility::applyDimension(kFontSize);
    const float m = info.width * 0.05f;
    engine::Layer* inner = engine::Layer::create();
    inner->setContentSize({info.width - 2 * m, info.height - f - 1.5f * m});
    inner->setPosition(m, m);
    m_informationLayer->addChild(inner);
    const engine::Size inside = inner->getContentSize();

    auto label = [&](const char* key, engine::Size box, float y, engine::Color3B color) {
        engine::Label* made = FontUtility::create(key, f);
        made->setDimensions(box);
        made->setFontColor(color);
        made->setPosition(0, y);
        inner->addChild(made);
        return made;
    };
    auto divider = [&](float y) {
        ResourceItem* line = ResourceContainer::resourceById(ResourceSkillsLine);
        engine::Sprite* sprite = engine::Sprite::create(line->getName());
        SpriteUtility::sizeSpriteProp(sprite, line->getSize());
        sprite->setPosition(0, y);
        inner->addChild(sprite);
        return sprite;
    };

    m_titleLabel = label("", inside, 0, ShopColors::kTitle);
    ResourceItem* line = ResourceContainer::resourceById(ResourceSkillsLine);
    const float dividerHeight = GlobalUtility::sizeProp(line->getSize()).height;
    divider(inside.height - f - 2 * dividerHeight);
    const float d = inside.height - 2.2f * f;
    m_descriptionLabel = label("", {inside.width, d}, 0, ShopColors::kText);
    m_currentLabel = label("field.current", {}, d - 4 * f, ShopColors::kText);
    const float nextY = d - 5 * f;
    m_nextLabel = label("field.next", {}, nextY, ShopColors::kText);
    const float secondDividerY = nextY - 2 * dividerHeight;
    divider(secondDividerY);
    m_priceCoin = ShopButtons::coinSprite();
    const float iconY = secondDividerY - 1.5f * m_priceCoin->getContentSize().height;
    m_priceCoin->setPosition(0, iconY);
    inner->addChild(m_priceCoin);
    m_priceLabel = label("field.format", {}, iconY, ShopColors::kTitle);
    m_priceLabel->setPosition(m_priceCoin->getContentSize().width, iconY);
    m_needLabel = label("", {inside.width, nextY - 2 * f}, 0, ShopColors::kNeed);
    m_needLabel->setVisible(false);

    const std::vector<engine::MenuItem*> items = initMenuUpgradeItems();
    if (items.empty() || !items.front()) return;
    const engine::Size first = items.front()->getContentSize();
    m_upgradeMenu = ShopButtons::menuOf(items, {(info.width - first.width) * 0.5f, iconY - first.height});
    m_informationLayer->addChild(m_upgradeMenu);
}

ShopFrame::Routes SkillsScene::shopRoutes() const
{
    return {"btn_turrets.png", SceneId::Turrets, SceneId::Title};
}

std::vector<engine::MenuItem*> SkillsScene::initMenuUpgradeItems()
{
    return {ShopButtons::button("btn_upgrade.png", this, selectorOf(&SkillsScene::upgrade))};
}

float SkillsScene::initLeftContent()
{
    const engine::Size item = GlobalUtility::sizeProp(ResourceContainer::resourceById(ResourceUpgradeMenuItems)->getSize());
    const float viewHeight = m_view->getScrollView()->getViewSize().height;
    const float lineStep = m_view->getLineStep();
    m_cursorX = lineStep;
    m_cursorY = viewHeight - item.height
                - 0.5f * std::fabs(viewHeight - (1.5f * item.height + lineStep + 1.5f * m_forkLineSize.height));

    DBSkill* wall = DBManager::fetchSkillById(SkillWall);
    if (SkillMenuButton* root = wall ? buildSkillItems(wall, {m_cursorX, m_cursorY}) : nullptr) {
        root->activate();
        setPressedTouchArea(root);
    }
    m_cursorY -= item.height + lineStep + 0.5f * m_forkLineSize.height;
    if (DBSkill* energy = DBManager::fetchSkillById(SkillMagicEnergy)) {
        buildSkillItems(energy, {m_cursorX, m_cursorY});
    }
    return m_treeRightEdge + item.width + lineStep;
}

SkillMenuButton* SkillsScene::buildSkillItems(DBSkill* skill, engine::Vec2 point)
{
    ResourceItem* items = ResourceContainer::resourceById(ResourceUpgradeMenuItems);
    SkillMenuButton* button = SkillMenuButton::create(skill, items->getName(), items->getSize(), this,
                                                      selectorOf(&SkillsScene::pressMenuItem));
    if (!button) return nullptr;
    button->setPosition(point);
    m_view->getContainer()->addChild(button);

    const auto dependants = DBManager::fetchSkillItemsByDependId(static_cast<DBSkillId>(skill->getId()));
    if (dependants.size() == 1) {
        const engine::Vec2 next = addLine(button, MenuLineSingle);
        buildSkillItems(dependants[0], next);
        m_treeRightEdge = std::max(m_treeRightEdge, next.x);
    } else if (dependants.size() == 3) {
        const engine::Vec2 next = addLine(button, MenuLineFork);
        const float d = m_forkLineSize.height - 0.6f * button->getContentSize().height;
        buildSkillItems(dependants[0], {next.x, next.y + d});
        buildSkillItems(dependants[1], next);
        buildSkillItems(dependants[2], {next.x, next.y - d});
    }
    return button;
}

engine::Vec2 SkillsScene::addLine(TiledSpriteButton* button, int line)
{
    const char* frame = nullptr;
    engine::Size size;
    switch (line) {
    case MenuLineSingle:
        frame = "one.png";
        size = m_singleLineSize;
        break;
    case MenuLineFork:
        frame = "triple.png";
        size = m_forkLineSize;
        break;
    default:
        return {};
    }
    engine::Sprite* sprite = SpriteUtility::initFromPlist(
        ResourceContainer::resourceById(ResourceUpgradeMenuLines)->getName(), frame);
    SpriteUtility::sizeSprite(sprite, size);
    const engine::Vec2 at = button->getPosition();
    const engine::Size& buttonSize = button->getContentSize();
    sprite->setPosition(at.x + buttonSize.width, at.y + buttonSize.height * 0.5f - size.height * 0.5f);
    m_view->getContainer()->addChild(sprite);
    return {at.x + buttonSize.width + size.width, at.y};
}

void SkillsScene::pressMenuItem(engine::Object* sender)
{
    auto* button = static_cast<SkillMenuButton*>(sender);
    m_selectedButton = button;
    DBSkill* skill = button->getDBSkill();
    m_titleLabel->setString(localizedRecordText("skill", skill->getId(), "name", skill->getName()));
    m_descriptionLabel->setString(localizedRecordText("skill", skill->getId(), "description", skill->getDescription()));
    FontUtility::update(m_currentLabel, "field.current", valueText(*skill, skill->getValue()));

    if (SkillRules::isAtMaximum(*skill)) {
        m_nextLabel->setString(localizedString("field.max"));
        m_needLabel->setVisible(false);
        m_priceLabel->setVisible(false);
        m_priceCoin->setVisible(false);
        if (m_upgradeMenu) m_upgradeMenu->setVisible(false);
        return;
    }
    FontUtility::update(m_nextLabel, "field.next", valueText(*skill, skill->getValue() + skill->getStepValue()));
    DBSkill* required = skill->getDependId() >= 0
                            ? DBManager::fetchSkillById(static_cast<DBSkillId>(skill->getDependId()))
                            : nullptr;
    const bool blocked = SkillRules::isBlocked(*skill, required);
    if (blocked) {
        m_needLabel->setString(FontUtility::format(localizedString("field.need"),
                                                   {localizedRecordText("skill", required->getId(), "name", required->getName()),
                                                    number(skill->getDependLevel())}));
    } else {
        FontUtility::update(m_priceLabel, "field.format", number(skill->getCoins()));
    }
    showNeedInfo(blocked);
    if (m_upgradeMenu) m_upgradeMenu->setVisible(!blocked);
}

void SkillsScene::upgrade(engine::Object*)
{
    auto* button = static_cast<SkillMenuButton*>(m_selectedButton);
    DBSkill* skill = button ? button->getDBSkill() : nullptr;
    engine::Ref<DBStatus> status = DBManager::fetchStatus();
    if (!skill || !status) return;
    if (status->getCoins() < skill->getCoins()) {
        showShortOf(skill->getCoins() - status->getCoins());
        return;
    }
    status->setCoins(status->getCoins() - skill->getCoins());
    skill->setValue(skill->getValue() + skill->getStepValue());
    skill->setCoins(SkillRules::nextPrice(skill->getCoins()));
    skill->setLevel(skill->getLevel() + 1);
    DBManager::savePurchase(status, skill);
    // A level bought may unlock the skills that need it.
    for (const engine::Ref<engine::Node>& child : m_view->getContainer()->getChildren())
        if (auto* shown = dynamic_cast<SkillMenuButton*>(child.get())) shown->update();
    pressMenuItem(button);
    m_frame->updateTotalCoins();
}

void SkillsScene::showShortOf(std::int64_t missing)
{
    m_needLabel->setString(FontUtility::format(localizedString("field.short"), {number(missing)}));
    m_needLabel->setFontColor(ShopColors::kNeed);
    showNeedInfo(true);
}

void SkillsScene::showNeedInfo(bool flag)
{
    m_needLabel->setVisible(flag);
    m_priceLabel->setVisible(!flag);
    m_priceCoin->setVisible(!flag);
}

void SkillsScene::registerWithTouchDispatcher()
{
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.addTargetedDelegate(this, kSceneTouchPriority, false);
    touches.addTargetedDelegate(m_view->getScrollView(), kScrollTouchPriority, false);
}

void SkillsScene::unregisterWithTouchDispatcher()
{
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    touches.removeDelegate(this);
    touches.removeDelegate(m_view->getScrollView());
}

bool SkillsScene::touchBegan(engine::Touch* touch)
{
    if (!m_view->beginTouch(*touch)) return false;
    Button* previous = getPressedTouchArea();
    Scene::touchBegan(touch);
    // The skill selected before shows its normal picture again.
    if (previous && previous != getPressedTouchArea()) previous->up(touch);
    return true;
}

void SkillsScene::touchMoved(engine::Touch* touch)
{
    m_view->moveTouch(*touch);
}

// The pressed button stays pressed: it is the selected skill.
void SkillsScene::touchEnded(engine::Touch* touch)
{
    Scene::touchCancelled(touch);
}

void SkillsScene::touchCancelled(engine::Touch* touch)
{
    Scene::touchCancelled(touch);
}

void SkillsScene::keyBackClicked()
{
    m_frame->back();
}

void SkillsScene::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    AdsUtility::showBanner();
}

void SkillsScene::menu(engine::Object*)
{
    m_frame->menu();
}

void SkillsScene::play(engine::Object*)
{
    m_frame->play();
}

void SkillsScene::turrets(engine::Object*)
{
    m_frame->side();
}

void SkillsScene::cleanup()
{
    m_selectedButton = nullptr;
    Scene::cleanup();
}
