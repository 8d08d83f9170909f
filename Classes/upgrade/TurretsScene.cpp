#include "upgrade/TurretsScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "db/DBManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/TurretMenuButton.h"
#include "upgrade/UpgradeTexts.h"

namespace {

const engine::Size kIconSize{100, 100};
// The equipped mark shares the requirement's label but is good news, not a demand.
const engine::Color3B kEquippedColor{140, 220, 120};
constexpr float kGapShare = 0.3f;

// The buy and equip buttons are missing only when their sheet could not be read.
void show(engine::Node* node, bool shown)
{
    if (node) node->setVisible(shown);
}

// The gap, at least `least`, that spaces as many whole icons as fit evenly over `room`, margins
// included.
float evenGap(float room, float icon, float least)
{
    const float fitting = std::max(1.f, std::floor((room - least) / (icon + least)));
    return std::max(least, (room - fitting * icon) / (fitting + 1));
}

} // namespace

engine::Scene* TurretsScene::scene()
{
    engine::Scene* scene = engine::Scene::create();
    if (TurretsScene* layer = create()) scene->addChild(layer);
    return scene;
}

void TurretsScene::prefetchPictures()
{
    ShopFrame::prefetchPictures();
    for (const DBTurret& turret : DBManager::fetchTurretItems())
        engine::TextureCache::instance().prefetch(FontUtility::format(turret.getFilePath(), {"icon.png"}));
}

TurretsScene* TurretsScene::create()
{
    return engine::createAutoreleased<TurretsScene>();
}

bool TurretsScene::init()
{
    m_buyItem = ShopButtons::button("btn_buy.png", this, selectorOf(&TurretsScene::buy));
    m_equipItem = ShopButtons::button("btn_equip.png", this, selectorOf(&TurretsScene::equip));
    if (!initShop({"btn_skills.png", SceneId::Skills, SceneId::Skills}, {m_buyItem, m_equipItem})) return false;
    finishShop(buildRow());
    return true;
}

void TurretsScene::skills(engine::Object*)
{
    m_frame->side();
}

float TurretsScene::buildRow()
{
    std::vector<TurretMenuButton*> buttons;
    for (const DBTurret& turret : DBManager::fetchTurretItems()) {
        const std::string icon = FontUtility::format(turret.getFilePath(), {"icon.png"});
        // A turret whose icon cannot be read is left out of the row rather than drawn empty.
        TurretMenuButton* button = TurretMenuButton::create(turret, icon, kIconSize, this,
                                                            selectorOf(&TurretsScene::pressMenuItem));
        if (button) buttons.push_back(button);
    }
    if (buttons.empty()) return 0;

    const engine::Size view = getScrollView()->getViewSize();
    const engine::Size icon = buttons.front()->getContentSize();
    float gap = kGapShare * icon.width;
    const float n = static_cast<float>(buttons.size());
    const float row = n * icon.width + (n - 1) * gap;
    // A row wider than the view spreads the icons that fit whole evenly, with margins as wide as
    // the gaps, so that neither the view's end nor a page turn falls in the middle of an icon.
    if (row > view.width) gap = evenGap(view.width, icon.width, gap);
    float x = row > view.width ? gap : (view.width - row) * 0.5f;
    const float margin = x;
    const float y = (view.height - icon.height) * 0.5f;
    for (TurretMenuButton* button : buttons) {
        if (button->getDBTurret().getEquipped()) {
            setPressedTouchArea(button);
            button->activate();
        }
        button->setPosition(x, y);
        getContainer()->addChild(button);
        x += icon.width + gap;
    }
    return x - gap + margin;
}

void TurretsScene::pressMenuItem(engine::Object* sender)
{
    auto* button = static_cast<TurretMenuButton*>(sender);
    m_selectedTurretButton = button;
    const DBTurret& turret = button->getDBTurret();
    m_panel->showItem(localizedRecordText("turret", turret.getId(), "name", turret.getName()),
                      localizedRecordText("turret", turret.getId(), "description", turret.getDescription()));
    initTurretFields(turret, DBManager::fetchSkillById(SkillTurretDamage), getCurrentLabel(), "field.damage");
    const std::optional<DBSkill> speed = DBManager::fetchSkillById(SkillTurretSpeed);
    FontUtility::update(getNextLabel(), "field.speed",
                        speed ? UpgradeTexts::shotsText(turret, *speed, speed->getValue()) : "0");
    m_panel->fitValues();
}

void TurretsScene::initTurretFields(const DBTurret& turret, const std::optional<DBSkill>& skill,
                                    engine::Label* label, const std::string& key)
{
    const int value = skill ? skill->getValue() : 0;
    FontUtility::update(label, key, std::to_string(turret.getAbilityFactor() * value));
    FontUtility::update(getPriceLabel(), "field.format", std::to_string(turret.getCoins()));
    m_panel->showMenu(true);
    getNeedLabel()->setVisible(false);

    if (turret.getActive() && turret.getEquipped()) {
        m_panel->showMenu(false);
        m_panel->showNote(localizedString("field.equipped"), kEquippedColor);
    } else if (!turret.getActive()) {
        m_panel->showNeedInfo(false);
        show(m_buyItem, true);
        show(m_equipItem, false);
    } else {
        // Bought: its price is paid, so neither the price nor the requirement is shown.
        m_panel->showNeedInfo(false);
        m_panel->hidePrice();
        show(m_buyItem, false);
        show(m_equipItem, true);
    }
}

void TurretsScene::buy(engine::Object*)
{
    if (!m_selectedTurretButton) return;
    DBTurret& turret = m_selectedTurretButton->getDBTurret();
    const std::optional<DBStatus> status = paid(turret.getCoins());
    if (!status) return;
    turret.setActive(1);
    DBManager::savePurchase(*status, turret);
    equip();
    m_frame->updateTotalCoins();
}

void TurretsScene::equip(engine::Object*)
{
    if (!m_selectedTurretButton) return;
    DBTurret& turret = m_selectedTurretButton->getDBTurret();
    if (turret.getActive()) {
        DBManager::saveEquipped(turret);
        turret.setEquipped(1);
        // The records the buttons hold must agree with the database.
        for (const engine::Ref<engine::Node>& child : getContainer()->getChildren()) {
            auto* button = dynamic_cast<TurretMenuButton*>(child.get());
            if (!button) continue;
            if (&button->getDBTurret() != &turret) button->getDBTurret().setEquipped(0);
            button->showOwnership();
        }
    }
    pressMenuItem(m_selectedTurretButton);
}

void TurretsScene::cleanup()
{
    m_selectedTurretButton = nullptr;
    UpgradeScene::cleanup();
}
