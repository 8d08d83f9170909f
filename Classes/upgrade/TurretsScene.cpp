#include "upgrade/TurretsScene.h"

#include <algorithm>
#include <cmath>

#include "db/DBManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextureCache.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "upgrade/ShopButtons.h"
#include "upgrade/TurretMenuButton.h"

namespace {

const engine::Size kIconSize{100, 100};
// The equipped mark shares the requirement's label but is good news, not a demand.
const engine::Color3B kEquippedColor{140, 220, 120};
constexpr float kGapShare = 0.3f;

// The panel's buttons are missing only when their sheet could not be read.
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
    for (DBTurret* turret : DBManager::fetchTurretItems())
        engine::TextureCache::instance().prefetch(FontUtility::format(turret->getFilePath(), {"icon.png"}));
}

TurretsScene* TurretsScene::create()
{
    return engine::createAutoreleased<TurretsScene>();
}

void TurretsScene::skills(engine::Object*)
{
    m_frame->side();
}

ShopFrame::Routes TurretsScene::shopRoutes() const
{
    return {"btn_skills.png", SceneId::Skills, SceneId::Skills};
}

std::vector<engine::MenuItem*> TurretsScene::initMenuUpgradeItems()
{
    m_buyItem = ShopButtons::button("btn_buy.png", this, selectorOf(&TurretsScene::buy));
    m_equipItem = ShopButtons::button("btn_equip.png", this, selectorOf(&TurretsScene::equip));
    return {m_buyItem, m_equipItem};
}

float TurretsScene::initLeftContent()
{
    std::vector<TurretMenuButton*> buttons;
    for (DBTurret* turret : DBManager::fetchTurretItems()) {
        const std::string icon = FontUtility::format(turret->getFilePath(), {"icon.png"});
        // A turret whose icon cannot be read is left out of the row rather than drawn empty.
        TurretMenuButton* button = TurretMenuButton::create(turret, icon, kIconSize, this,
                                                            selectorOf(&TurretsScene::pressMenuItem));
        if (button) buttons.push_back(button);
    }
    if (buttons.empty()) return 0;

    const engine::Size view = m_view->getScrollView()->getViewSize();
    const engine::Size icon = buttons.front()->getContentSize();
    float gap = kGapShare * icon.width;
    const float n = static_cast<float>(buttons.size());
    const float row = n * icon.width + (n - 1) * gap;
    // A row wider than the view spreads the icons that fit whole evenly, with margins as wide as
    // the gaps, so that neither the view's end nor a page turn falls in the middle of an icon.
    if (row > view.width) gap = evenGap(view.width, icon.width, gap);
    m_cursorX = row > view.width ? gap : (view.width - row) * 0.5f;
    const float margin = m_cursorX;
    m_cursorY = (view.height - icon.height) * 0.5f;
    for (TurretMenuButton* button : buttons) {
        if (button->getDBTurret()->getEquipped()) {
            setPressedTouchArea(button);
            button->activate();
        }
        button->setPosition(m_cursorX, m_cursorY);
        m_view->getContainer()->addChild(button);
        m_cursorX += icon.width + gap;
    }
    return m_cursorX - gap + margin;
}

void TurretsScene::pressMenuItem(engine::Object* sender)
{
    auto* button = static_cast<TurretMenuButton*>(sender);
    m_selectedTurretButton = button;
    DBTurret* turret = button->getDBTurret();
    m_titleLabel->setString(localizedRecordText("turret", turret->getId(), "name", turret->getName()));
    m_descriptionLabel->setString(localizedRecordText("turret", turret->getId(), "description", turret->getDescription()));
    initTurretFields(turret, DBManager::fetchSkillById(SkillTurretDamage), m_currentLabel, "field.damage");
    DBSkill* speed = DBManager::fetchSkillById(SkillTurretSpeed);
    FontUtility::update(m_nextLabel, "field.speed", speed ? shotsText(*turret, *speed, speed->getValue()) : "0");
}

void TurretsScene::initTurretFields(DBTurret* turret, DBSkill* skill, engine::Label* label,
                                    const std::string& key)
{
    const int value = skill ? skill->getValue() : 0;
    FontUtility::update(label, key, std::to_string(turret->getAbilityFactor() * value));
    FontUtility::update(m_priceLabel, "field.format", std::to_string(turret->getCoins()));
    show(m_upgradeMenu, true);
    m_needLabel->setVisible(false);

    if (turret->getActive() && turret->getEquipped()) {
        show(m_upgradeMenu, false);
        m_needLabel->setString(localizedString("field.equipped"));
        m_needLabel->setFontColor(kEquippedColor);
        showNeedInfo(true);
    } else if (!turret->getActive()) {
        showNeedInfo(false);
        show(m_buyItem, true);
        show(m_equipItem, false);
    } else {
        // Bought: its price is paid, so neither the price nor the requirement is shown.
        showNeedInfo(false);
        m_priceLabel->setVisible(false);
        m_priceCoin->setVisible(false);
        show(m_buyItem, false);
        show(m_equipItem, true);
    }
}

void TurretsScene::buy(engine::Object*)
{
    DBTurret* turret = m_selectedTurretButton ? m_selectedTurretButton->getDBTurret() : nullptr;
    engine::Ref<DBStatus> status = DBManager::fetchStatus();
    if (!turret || !status) return;
    if (status->getCoins() < turret->getCoins()) {
        showShortOf(turret->getCoins() - status->getCoins());
        return;
    }
    status->setCoins(status->getCoins() - turret->getCoins());
    turret->setActive(1);
    DBManager::savePurchase(status, turret);
    equip();
    m_frame->updateTotalCoins();
}

void TurretsScene::equip(engine::Object*)
{
    if (!m_selectedTurretButton) return;
    DBTurret* turret = m_selectedTurretButton->getDBTurret();
    if (turret->getActive()) {
        if (DBTurret* equipped = DBManager::fetchEquippedTurretItem()) {
            equipped->setEquipped(0);
            DBManager::saveTurretItem(equipped);
        }
        // The records the buttons hold must agree with the database.
        for (const engine::Ref<engine::Node>& child : m_view->getContainer()->getChildren()) {
            auto* button = dynamic_cast<TurretMenuButton*>(child.get());
            DBTurret* shown = button ? button->getDBTurret() : nullptr;
            if (!shown || !shown->getEquipped()) continue;
            shown->setEquipped(0);
            DBManager::saveTurretItem(shown);
        }
        turret->setEquipped(1);
        DBManager::saveTurretItem(turret);
        for (const engine::Ref<engine::Node>& child : m_view->getContainer()->getChildren())
            if (auto* button = dynamic_cast<TurretMenuButton*>(child.get())) button->showOwnership();
    }
    pressMenuItem(m_selectedTurretButton);
}

void TurretsScene::cleanup()
{
    m_selectedTurretButton = nullptr;
    SkillsScene::cleanup();
}
