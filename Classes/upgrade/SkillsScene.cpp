/*
 * Lays the skills out as two trees of linked buttons and runs the purchase of the selected one.
 * init sets up the shop, then buildTrees starts from two root skills; buildSkillItems follows
 * their dependants recursively, and addLine tells it where the next button goes. Activating the
 * wall's button calls pressMenuItem, which stores the selection and fills the panel. upgrade works
 * on that selection: it changes the button's own record, saves it, refreshes the buttons and calls
 * pressMenuItem again.
 */
#include "upgrade/SkillsScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "db/DBManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "shell/SoundId.h"
#include "shell/SoundManager.h"
#include "shell/SpriteUtility.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/SkillRules.h"
#include "upgrade/UpgradeTexts.h"

engine::Scene* SkillsScene::scene()
{
    SoundManager::playMusic(SoundMusicMenu);
    engine::Scene* scene = engine::Scene::create();
    // If the layer cannot be made, the engine scene is returned without it.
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
    engine::MenuItem* upgradeItem = ShopButtons::button("btn_upgrade.png", this, selectorOf(&SkillsScene::upgrade));
    if (!initShop({"btn_turrets.png", SceneId::Turrets, SceneId::Title}, {upgradeItem})) return false;
    // Both sizes must be set before buildTrees, which spaces the trees and places the buttons by
    // them.
    m_singleLineSize = GlobalUtility::sizeProp({25, 21});
    m_forkLineSize = GlobalUtility::sizeProp({21, 75});
    finishShop(buildTrees());
    return true;
}

void SkillsScene::turrets(engine::Object*)
{
    m_frame->side();
}

float SkillsScene::buildTrees()
{
    const engine::Size item = GlobalUtility::sizeProp(ResourceContainer::resourceById(ResourceUpgradeMenuItems)->getSize());
    const float viewHeight = getScrollView()->getViewSize().height;
    const float lineStep = m_view->getLineStep();
    const float x = lineStep;
    // Half the difference between the view's height and the trees' height is left above the first
    // row. With a view 300 high, buttons 60, a step of 10 and a fork of 75, the trees take 212.5,
    // so y is 300 - 60 - 43.75 = 196.25.
    float y = viewHeight - item.height
              - 0.5f * std::fabs(viewHeight - (1.5f * item.height + lineStep + 1.5f * m_forkLineSize.height));

    const std::optional<DBSkill> wall = DBManager::fetchSkillById(SkillWall);
    if (SkillMenuButton* root = wall ? buildSkillItems(*wall, {x, y}) : nullptr) {
        // This runs pressMenuItem at once, so the panel must already exist. Without a wall record
        // or its button nothing is selected, and upgrade returns early.
        root->activate();
        setPressedTouchArea(root);
    }
    // With the same figures the second root goes 107.5 lower, to 88.75.
    y -= item.height + lineStep + 0.5f * m_forkLineSize.height;
    if (const std::optional<DBSkill> energy = DBManager::fetchSkillById(SkillMagicEnergy)) {
        buildSkillItems(*energy, {x, y});
    }
    // m_treeRightEdge is the left edge of a button, so that button's width is added, and a step as
    // the right margin.
    return m_treeRightEdge + item.width + lineStep;
}

SkillMenuButton* SkillsScene::buildSkillItems(const DBSkill& skill, engine::Vec2 point)
{
    ResourceItem* items = ResourceContainer::resourceById(ResourceUpgradeMenuItems);
    SkillMenuButton* button = SkillMenuButton::create(skill, items->getName(), items->getSize(), this,
                                                      selectorOf(&SkillsScene::pressMenuItem));
    // Without its button a skill has nothing to hang a connector on, so the skills below it are
    // left out too.
    if (!button) return nullptr;
    button->setPosition(point);
    getContainer()->addChild(button);

    const auto dependants = DBManager::fetchSkillItemsByDependId(static_cast<DBSkillId>(skill.getId()));
    // The layout knows one dependant, in the same row, or three, on a fork; with another number
    // the branch ends at this button.
    if (dependants.size() == 1) {
        const engine::Vec2 next = addLine(button, MenuLineSingle);
        buildSkillItems(dependants[0], next);
        m_treeRightEdge = std::max(m_treeRightEdge, next.x);
    } else if (dependants.size() == 3) {
        const engine::Vec2 next = addLine(button, MenuLineFork);
        // The outer two stand this far above and below the middle one: 75 - 0.6 * 50 = 45 for a
        // fork 75 high and a button 50 high.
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
    // The connector starts at the button's right edge and is centred on its middle. The returned
    // point keeps the button's own y, so that the next button stands level with it.
    sprite->setPosition(at.x + buttonSize.width, at.y + buttonSize.height * 0.5f - size.height * 0.5f);
    getContainer()->addChild(sprite);
    return {at.x + buttonSize.width + size.width, at.y};
}

void SkillsScene::pressMenuItem(engine::Object* sender)
{
    // The cast is unchecked: the sender must be a SkillMenuButton, as it is for the buttons that
    // buildSkillItems gives this selector.
    auto* button = static_cast<SkillMenuButton*>(sender);
    m_selectedButton = button;
    const DBSkill& skill = button->getDBSkill();
    m_panel->showItem(localizedRecordText("skill", skill.getId(), "name", skill.getName()),
                      localizedRecordText("skill", skill.getId(), "description", skill.getDescription()));
    FontUtility::update(getCurrentLabel(), "field.current", UpgradeTexts::skillValue(skill, skill.getValue()));

    // At the maximum there is no next value or price to offer, so the method ends here with the
    // menu hidden.
    if (SkillRules::isAtMaximum(skill)) {
        getNextLabel()->setString(localizedString("field.max"));
        m_panel->fitValues();
        getNeedLabel()->setVisible(false);
        m_panel->hidePrice();
        m_panel->showMenu(false);
        return;
    }
    FontUtility::update(getNextLabel(), "field.next",
                        UpgradeTexts::skillValue(skill, skill.getValue() + skill.getStepValue()));
    m_panel->fitValues();
    const std::optional<DBSkill> required = skill.getDependId() >= 0
                                                ? DBManager::fetchSkillById(static_cast<DBSkillId>(skill.getDependId()))
                                                : std::nullopt;
    const bool blocked = SkillRules::isBlocked(skill, required);
    // When this is true, required holds a record, because isBlocked is false without one; the name
    // can be read from it directly.
    if (blocked) {
        getNeedLabel()->setString(FontUtility::format(localizedString("field.need"),
                                                   {localizedRecordText("skill", required->getId(), "name", required->getName()),
                                                    std::to_string(skill.getDependLevel())}));
    } else {
        FontUtility::update(getPriceLabel(), "field.format", std::to_string(skill.getCoins()));
    }
    m_panel->showNeedInfo(blocked);
    m_panel->showMenu(!blocked);
}

void SkillsScene::upgrade(engine::Object*)
{
    auto* button = static_cast<SkillMenuButton*>(m_selectedButton);
    if (!button) return;
    DBSkill& skill = button->getDBSkill();
    // Without a status nothing has been changed yet, so the record keeps its value, price and
    // level.
    const std::optional<DBStatus> status = paid(skill.getCoins());
    if (!status) return;
    // The status was worked out from the old price, so the price may change only now. A skill of
    // value 5, step 2 and price 100 becomes 7 at a price of 200, one level up.
    skill.setValue(skill.getValue() + skill.getStepValue());
    skill.setCoins(SkillRules::nextPrice(skill.getCoins()));
    skill.setLevel(skill.getLevel() + 1);
    // Saved before the buttons are refreshed, because update reads the required skill from the
    // database and would otherwise see the old level.
    DBManager::savePurchase(*status, skill);
    // A level bought may unlock the skills that need it.
    for (const engine::Ref<engine::Node>& child : getContainer()->getChildren())
        if (auto* shown = dynamic_cast<SkillMenuButton*>(child.get())) shown->update();
    // Shows the new figures and price, or the maximum or a requirement if this purchase reached
    // one.
    pressMenuItem(button);
    m_frame->updateTotalCoins();
}

void SkillsScene::cleanup()
{
    // The pointer is borrowed from the container; once it is null, upgrade does nothing.
    m_selectedButton = nullptr;
    UpgradeScene::cleanup();
}
