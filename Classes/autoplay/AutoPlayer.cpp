#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "autoplay/HandFactory.h"
#include "battle/Enemy.h"
#include "battle/EnemyContainer.h"
#include "battle/PlayedBattle.h"
#include "battle/Turret.h"
#include "db/DBManager.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "magic/Magic.h"
#include "magic/MagicButtonId.h"
#include "magic/MagicManager.h"
#include "magic/MagicMenuItem.h"
#include "magic/MagicShield.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuContainer.h"
#include "menus/MenuId.h"
#include "menus/MenuManager.h"
#include "menus/MenuScene.h"
#include "shell/GlobalUtility.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/SkillRules.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretMenuButton.h"
#include "upgrade/TurretsScene.h"
#include "upgrade/UpgradeScene.h"

namespace {

// Frames to look at a new screen before pressing anything: its touch handlers are in place
// and a watcher sees what is pressed.
constexpr int kSettleFrames = 15;
// Frames after a tap, so that a scene asked for by the tap is running before the next look.
constexpr int kAfterTapFrames = 3;
// Frames the aim of a spell rests on its target before the finger lifts.
constexpr int kAimFrames = 6;
// Moves of a drag in the skill tree, and the share of the view one drag scrolls at most.
constexpr int kDragMoves = 4;
constexpr float kDragShare = 0.4f;
// Actions spent on one skill without the balance changing, after which it is left alone.
constexpr int kShopTriesPerSkill = 8;
// Actions in the turrets scene on one visit, after which the player goes back without buying.
constexpr int kTurretActionsPerVisit = 16;
// Saving for the next turret: coins are kept back when the ones still missing come within
// this many stages of recent income.
constexpr int kSavingStages = 4;
// Stages whose coins make up the recent income.
constexpr int kIncomeStages = 3;
// Enemies one spell must reach to be worth its energy.
constexpr int kStrikeGroup = 2;
constexpr int kStopGroup = 3;

engine::Vec2 centreOf(const engine::Node* node)
{
    return node->getPosition() + engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2);
}

engine::Vec2 centreOf(const engine::Rect& rect)
{
    return {rect.midX(), rect.midY()};
}

engine::Node* runningScreen()
{
    engine::Scene* running = engine::Director::instance().getRunningScene();
    return running && !running->getChildren().empty() ? running->getChildren().front().get() : nullptr;
}

/// Enemies on the screen that can still be hit.
std::vector<Enemy*> enemiesInSight()
{
    std::vector<Enemy*> found;
    const float right = GlobalUtility::screenWidth();
    for (const engine::Ref<Enemy>& enemy : EnemyContainer::all()) {
        if (enemy && enemy->getParent() && enemy->getEnergyLeft() > 0 && enemy->getPosition().x < right)
            found.push_back(enemy);
    }
    return found;
}

/// The spell's button while it can be pressed to cast; null otherwise.
MagicMenuItem* readyButton(unsigned spell)
{
    Magic* magic = MagicManager::magicById(spell);
    MagicMenuItem* button = magic ? MagicManager::getMagicMenuItem(magic) : nullptr;
    return button && button->isEnabled() ? button : nullptr;
}

bool covered(const std::vector<engine::Rect>& rects, engine::Vec2 point)
{
    return std::any_of(rects.begin(), rects.end(), [point](const engine::Rect& r) { return r.containsPoint(point); });
}

/// Where a finger lands on a menu item, in scene coordinates.
engine::Vec2 itemCentre(const engine::MenuItem* item)
{
    const engine::Vec2 local = centreOf(item->rect());
    return item->getParent() ? item->getParent()->convertToWorldSpace(local) : local;
}

/// The item with `tag` in the menu of a battle panel.
engine::MenuItem* panelItem(unsigned panel, int tag)
{
    MenuManager* manager = MenuManager::instance();
    MenuScene* scene = manager ? manager->menuById(panel) : nullptr;
    engine::Menu* menu = scene ? scene->getMenu() : nullptr;
    return menu ? dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

/// An end item of the shop's bottom strip: the play button on the right; on the left the
/// turrets button of the skills scene, or the skills button of the turrets scene.
engine::MenuItem* bottomItem(UpgradeScene* shop, bool rightmost)
{
    engine::MenuItem* found = nullptr;
    for (const engine::Ref<engine::Node>& child : shop->getBottomLayer()->getChildren()) {
        auto* menu = dynamic_cast<engine::Menu*>(child.get());
        if (!menu) continue;
        for (const engine::Ref<engine::Node>& entry : menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(entry.get());
            if (item && (!found || (itemCentre(item).x > itemCentre(found).x) == rightmost)) found = item;
        }
    }
    return found;
}

/// Damage times speed of `turret` with the turret skills as they stand, as its panel shows them.
long long strength(const DBTurret& turret)
{
    const std::optional<DBSkill> damage = DBManager::fetchSkillById(SkillTurretDamage);
    const std::optional<DBSkill> speed = DBManager::fetchSkillById(SkillTurretSpeed);
    const long long factor = turret.getAbilityFactor();
    return factor * (damage ? damage->getValue() : 1) * factor * (speed ? speed->getValue() : 1);
}

/// The cheapest turret not bought yet that is stronger than the equipped one.
std::optional<DBTurret> nextTurret()
{
    const std::optional<DBTurret> equipped = DBManager::fetchEquippedTurretItem();
    const long long current = equipped ? strength(*equipped) : 0;
    std::optional<DBTurret> next;
    for (const DBTurret& turret : DBManager::fetchTurretItems()) {
        if (turret.getActive() || strength(turret) <= current) continue;
        if (!next || turret.getCoins() < next->getCoins()) next = turret;
    }
    return next;
}

TurretMenuButton* turretButton(TurretsScene* shop, int turretId)
{
    for (const engine::Ref<engine::Node>& child : shop->getContainer()->getChildren()) {
        auto* button = dynamic_cast<TurretMenuButton*>(child.get());
        if (button && button->getDBTurret().getId() == turretId) return button;
    }
    return nullptr;
}

engine::Rect viewRect(const engine::ScrollView* view)
{
    return {view->convertToWorldSpace({0, 0}), view->getViewSize()};
}

} // namespace

AutoPlayer::AutoPlayer(int stages, Report report, std::unique_ptr<Hand> hand)
    : m_stagesToPlay(stages), m_report(std::move(report)), m_hand(std::move(hand))
{
    if (!m_report) m_report = [](const std::string& line) { std::cout << line << std::endl; };
    if (!m_hand) m_hand = HandFactory::make(PlayerKind::Perfect, 0);
}

AutoPlayer::~AutoPlayer() = default;

std::string AutoPlayer::describe(const StageResult& result)
{
    char line[128];
    std::snprintf(line, sizeof line, "stage %d %s in %.1f s, coins %d, wall %d%%", result.stage,
                  result.won ? "won" : "lost", double(result.seconds), result.coins, result.wall);
    return line;
}

void AutoPlayer::beforeFrame()
{
    engine::Director& director = engine::Director::instance();
    if (director.isEnding()) return;
    engine::Node* screen = runningScreen();
    auto* battle = dynamic_cast<PlayedBattle*>(screen);
    if (battle) {
        trackStage(battle);
        if (director.isEnding()) return;
    } else {
        m_stageOpen = false; // a stage left unfinished ended nothing
    }

    if (screenChanged(screen)) {
        m_turretActions = 0;
        m_steps.clear();
        m_plannedDown = m_fingerDown;
        m_plannedAt = m_fingerAt;
        lift();
        wait(kSettleFrames);
    }
    if (m_steps.empty()) {
        if (battle) {
            playBattle(battle);
        } else if (auto* turrets = dynamic_cast<TurretsScene*>(screen)) {
            playTurrets(turrets);
        } else if (auto* shop = dynamic_cast<SkillsScene*>(screen)) {
            playSkills(shop);
        } else if (auto* title = dynamic_cast<MainMenuScene*>(screen)) {
            playTitle(title);
        }
    }
    playStep();
}

bool AutoPlayer::screenChanged(const engine::Node* screen)
{
    // A new scene is built while the old one still runs, so two screens never share an address.
    const std::optional<unsigned> panel =
        MenuContainer::isEmpty() ? std::nullopt : std::optional<unsigned>(MenuContainer::ids().back());
    if (screen == m_screen && panel == m_panel) return false;
    m_screen = screen;
    m_panel = panel;
    return true;
}

void AutoPlayer::playStep()
{
    if (m_steps.empty()) return;
    const Step step = m_steps.front();
    m_steps.pop_front();
    if (!step.phase) return;
    engine::Director& director = engine::Director::instance();
    const float height = director.getWinSize().height;
    director.queueTouch(*step.phase, 0, {step.point.x, height - step.point.y});
    m_fingerDown = *step.phase == engine::TouchPhase::Began || *step.phase == engine::TouchPhase::Moved;
    m_fingerAt = step.point;
}

void AutoPlayer::touch(engine::TouchPhase phase, engine::Vec2 point)
{
    m_steps.push_back({phase, point});
    m_plannedDown = phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
    m_plannedAt = point;
}

void AutoPlayer::lift()
{
    if (m_plannedDown) touch(engine::TouchPhase::Ended, m_plannedAt);
}

void AutoPlayer::tap(engine::Vec2 point)
{
    lift();
    touch(engine::TouchPhase::Began, point);
    touch(engine::TouchPhase::Ended, point);
    wait(kAfterTapFrames);
}

void AutoPlayer::tapItem(const engine::MenuItem* item)
{
    if (item) tap(itemCentre(item));
}

void AutoPlayer::wait(int frames)
{
    for (int i = 0; i < frames; ++i) m_steps.push_back({});
}

void AutoPlayer::playTitle(MainMenuScene* title)
{
    engine::Menu* menu = title->getMenu();
    if (menu) tapItem(dynamic_cast<engine::MenuItem*>(menu->getChildByTag(0)));
}

void AutoPlayer::playSkills(SkillsScene* shop)
{
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    const int coins = status ? status->getCoins() : 0;
    if (coins != m_shopCoins) {
        m_shopTries.clear();
        m_shopCoins = coins;
    }
    SkillMenuButton* choice = cheapestAffordable(shop, coins - turretReserve(coins));
    if (!choice) {
        // One visit per balance: a turret that could not be taken is not tried again in a loop.
        const bool visitTurrets = turretToTake(coins) && m_turretVisitCoins != coins;
        if (visitTurrets) m_turretVisitCoins = coins;
        tapItem(bottomItem(shop, !visitTurrets));
        return;
    }
    ++m_shopTries[choice->getDBSkill().getId()];
    if (shop->getSelectedButton() == choice) {
        engine::Menu* upgrade = shop->getUpgradeMenu();
        if (upgrade && upgrade->isVisible() && !upgrade->getChildren().empty())
            tapItem(dynamic_cast<engine::MenuItem*>(upgrade->getChildren().front().get()));
        return;
    }
    tapOrScrollToward(shop, choice);
}

void AutoPlayer::playTurrets(TurretsScene* shop)
{
    const std::optional<DBStatus> status = DBManager::fetchStatus();
    const std::optional<DBTurret> target = turretToTake(status ? status->getCoins() : 0);
    TurretMenuButton* button = target ? turretButton(shop, target->getId()) : nullptr;
    if (!button || ++m_turretActions > kTurretActionsPerVisit) {
        tapItem(bottomItem(shop, false)); // back to the skills, and from there to play
        return;
    }
    if (shop->getSelectedTurretButton() == button) {
        // Buying equips as well; a turret bought before only needs equipping.
        engine::MenuItem* item = target->getActive() ? shop->getEquipItem() : shop->getBuyItem();
        if (item && item->isVisible()) tapItem(item);
        return;
    }
    tapOrScrollToward(shop, button);
}

int AutoPlayer::turretReserve(int coins) const
{
    // A stronger turret multiplies the damage of every shot, which no skill level does, but
    // saving for one far off would leave the wall and the spells unbought for many stages.
    // So the skills are kept off the coins of the next turret only once the coins still
    // missing would be earned within a few stages at the recent income; before that every
    // coin goes to the skills. A turret the coins already buy keeps its price from them.
    if (const std::optional<DBTurret> take = turretToTake(coins); take && !take->getActive()) return take->getCoins();
    const std::optional<DBTurret> next = nextTurret();
    if (!next || next->getCoins() - coins > kSavingStages * recentIncome()) return 0;
    return next->getCoins();
}

int AutoPlayer::recentIncome() const
{
    const std::size_t count = std::min<std::size_t>(m_results.size(), kIncomeStages);
    if (count == 0) return 0;
    int sum = 0;
    for (auto result = m_results.end() - count; result != m_results.end(); ++result) sum += result->coins;
    return sum / int(count);
}

std::optional<DBTurret> AutoPlayer::turretToTake(int coins) const
{
    const std::optional<DBTurret> equipped = DBManager::fetchEquippedTurretItem();
    long long best = equipped ? strength(*equipped) : 0;
    std::optional<DBTurret> owned, affordable;
    long long affordableBest = best;
    for (const DBTurret& turret : DBManager::fetchTurretItems()) {
        const long long power = strength(turret);
        if (turret.getActive() && power > best) {
            owned = turret;
            best = power;
        } else if (!turret.getActive() && turret.getCoins() <= coins && power > affordableBest) {
            affordable = turret;
            affordableBest = power;
        }
    }
    return owned ? owned : affordable;
}

SkillMenuButton* AutoPlayer::cheapestAffordable(SkillsScene* shop, int budget) const
{
    SkillMenuButton* cheapest = nullptr;
    int cheapestPrice = 0;
    for (const engine::Ref<engine::Node>& child : shop->getContainer()->getChildren()) {
        auto* button = dynamic_cast<SkillMenuButton*>(child.get());
        if (!button) continue;
        const int id = button->getDBSkill().getId();
        if (auto tries = m_shopTries.find(id); tries != m_shopTries.end() && tries->second >= kShopTriesPerSkill)
            continue;
        const std::optional<DBSkill> skill = DBManager::fetchSkillById(static_cast<DBSkillId>(id));
        if (!skill || skill->getCoins() > budget || SkillRules::isAtMaximum(*skill)) continue;
        const std::optional<DBSkill> required =
            skill->getDependId() >= 0 ? DBManager::fetchSkillById(static_cast<DBSkillId>(skill->getDependId())) : std::nullopt;
        if (SkillRules::isBlocked(*skill, required)) continue;
        if (!cheapest || skill->getCoins() < cheapestPrice) {
            cheapest = button;
            cheapestPrice = skill->getCoins();
        }
    }
    return cheapest;
}

void AutoPlayer::tapOrScrollToward(UpgradeScene* shop, const Button* button)
{
    const engine::Vec2 centre = centreOf(button->rect());
    if (shop->getScrollView()->isInView(centre)) {
        tap(centre);
    } else {
        scrollToward(shop, button);
    }
}

void AutoPlayer::scrollToward(UpgradeScene* shop, const Button* button)
{
    const engine::Rect view = viewRect(shop->getScrollView());
    const float limit = view.size.width * kDragShare;
    const float shift = std::clamp(view.midX() - centreOf(button->rect()).x, -limit, limit);
    const engine::Vec2 from{view.midX() - shift * 0.5f, view.midY()};
    lift();
    touch(engine::TouchPhase::Began, from);
    for (int i = 1; i <= kDragMoves; ++i)
        touch(engine::TouchPhase::Moved, from + engine::Vec2(shift * float(i) / kDragMoves, 0));
    // A still frame before lifting leaves no speed to glide on.
    wait(2);
    touch(engine::TouchPhase::Ended, m_plannedAt);
    wait(kAfterTapFrames);
}

void AutoPlayer::playBattle(PlayedBattle* battle)
{
    if (!MenuContainer::isEmpty()) {
        answerPanel(MenuContainer::ids().back());
        return;
    }
    if (battle->getGameStatus() != GameStatusPlaying) {
        lift();
        return;
    }
    if (castSpell(battle)) return;
    aimTurret(battle);
}

void AutoPlayer::trackStage(PlayedBattle* battle)
{
    if (battle->getGameStatus() == GameStatusPlaying) {
        if (!m_stageOpen) {
            m_stageFrames = 0;
            m_hand->reset();
        }
        m_stageOpen = true;
        ++m_stageFrames;
        return;
    }
    if (!m_stageOpen) return;
    m_stageOpen = false;
    m_hand->reset();
    engine::Director& director = engine::Director::instance();
    StageResult result;
    result.stage = battle->getStage();
    result.won = battle->getGameStatus() == GameStatusWon;
    result.seconds = float(m_stageFrames * director.getAnimationInterval());
    result.coins = battle->getLevelScore();
    result.wall = battle->getLife();
    m_results.push_back(result);
    m_report(describe(result));
    if (m_stagesToPlay > 0 && int(m_results.size()) >= m_stagesToPlay) director.end();
}

void AutoPlayer::answerPanel(unsigned panel)
{
    switch (panel) {
    case MenuPause: tapItem(panelItem(panel, 0)); break;    // continue
    case MenuComplete: tapItem(panelItem(panel, 0)); break; // on to the skills
    case MenuGameOver: tapItem(panelItem(panel, 1)); break; // to the skills, to spend the coins
    default: break;
    }
}

bool AutoPlayer::castSpell(PlayedBattle* battle)
{
    const double now = stageSeconds();
    auto* shield = dynamic_cast<MagicShield*>(MagicManager::magicById(MagicButtonShield));
    MagicMenuItem* shieldButton = readyButton(MagicButtonShield);
    const bool shieldHelps = shieldButton && shield && !shield->getInAction() && battle->enemyBulletsFly();
    if (m_hand->castNow(MagicButtonShield, shieldHelps, now)) {
        tap(m_hand->land(centreOf(shieldButton->rect())));
        return true;
    }
    const struct {
        unsigned spell;
        int group;       // enemies it must reach to be worth its energy
        bool skipFrozen; // a frozen enemy needs no second freeze
    } aimed[] = {{MagicButtonStrike, kStrikeGroup, false}, {MagicButtonStop, kStopGroup, true}};
    for (const auto& spell : aimed) {
        Magic* magic = MagicManager::magicById(spell.spell);
        const auto [at, reached] =
            magic && readyButton(spell.spell) ? densestGroup(magic, spell.skipFrozen) : std::pair<engine::Vec2, int>{};
        if (m_hand->castNow(spell.spell, reached >= spell.group, now) && castAt(battle, spell.spell, m_hand->land(at)))
            return true;
    }
    return false;
}

std::pair<engine::Vec2, int> AutoPlayer::densestGroup(const Magic* magic, bool skipFrozen) const
{
    std::vector<Enemy*> enemies = enemiesInSight();
    if (skipFrozen) std::erase_if(enemies, [](Enemy* enemy) { return enemy->isFrozen(); });
    std::pair<engine::Vec2, int> best{{}, 0};
    for (Enemy* candidate : enemies) {
        const engine::Vec2 centre = centreOf(candidate);
        const int reached = int(std::count_if(enemies.begin(), enemies.end(), [&](Enemy* enemy) {
            return Magic::intersectsBox(centre, magic->getRadius(), {enemy->getPosition(), enemy->getContentSize()});
        }));
        if (reached > best.second) best = {centre, reached};
    }
    return best;
}

bool AutoPlayer::castAt(PlayedBattle* battle, unsigned spell, engine::Vec2 point)
{
    // Lifted on a button, the spell would not be cast.
    if (covered(battle->buttonBoxes(), point)) return false;
    lift();
    touch(engine::TouchPhase::Began, centreOf(readyButton(spell)->rect()));
    touch(engine::TouchPhase::Moved, point);
    wait(kAimFrames);
    touch(engine::TouchPhase::Ended, point);
    return true;
}

void AutoPlayer::aimTurret(PlayedBattle* battle)
{
    std::vector<Enemy*> enemies = enemiesInSight();
    const auto nearest = std::min_element(enemies.begin(), enemies.end(), [](Enemy* a, Enemy* b) {
        return a->getPosition().x < b->getPosition().x;
    });
    const std::optional<engine::Vec2> finger = m_hand->aim(nearest == enemies.end() ? nullptr : *nearest, stageSeconds());
    const std::optional<engine::Vec2> aim = finger ? clearAimPoint(battle, *finger) : std::nullopt;
    if (!aim) {
        lift();
        return;
    }
    touch(m_plannedDown ? engine::TouchPhase::Moved : engine::TouchPhase::Began, *aim);
}

double AutoPlayer::stageSeconds() const
{
    return m_stageFrames * engine::Director::instance().getAnimationInterval();
}

std::optional<engine::Vec2> AutoPlayer::clearAimPoint(PlayedBattle* battle, engine::Vec2 point) const
{
    // The turret fires along the line from its pivot through the finger, so any point of that
    // line aims the same.
    Turret* turret = battle->getTurret();
    const engine::Vec2 pivot = turret && turret->getSprite() ? turret->getSprite()->getPosition()
                                                             : engine::Vec2(0, GlobalUtility::screenHeight() * 0.5f);
    const engine::Rect screen{0, 0, GlobalUtility::screenWidth() - 1, GlobalUtility::screenHeight() - 1};
    const std::vector<engine::Rect> buttons = battle->buttonBoxes();
    for (float share = 1; share > 0.2f; share -= 0.1f) {
        const engine::Vec2 candidate = pivot + (point - pivot) * share;
        if (screen.containsPoint(candidate) && !covered(buttons, candidate)) return candidate;
    }
    return std::nullopt;
}
