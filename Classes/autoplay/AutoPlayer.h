#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Hand.h"
#include "db/DBTurret.h"
#include "engine/core/Geometry.h"
#include "engine/runtime/TouchDispatcher.h"

namespace engine {
class MenuItem;
class Node;
} // namespace engine

class Button;
class MainMenuScene;
class Magic;
class PlayedBattle;
class SkillMenuButton;
class SkillsScene;
class TurretsScene;
class UpgradeScene;

/// The built-in player. The host calls `beforeFrame()` before each frame; it looks at the
/// running scene and queues on the director what a finger or the back key would do there:
/// start on the title screen, buy the cheapest affordable skills, buy and equip a stronger
/// turret when the coins allow, and play; aim the turret at the enemy nearest the wall and
/// cast the spells in battle, and leave each stage's panel for the skills. Its hand decides
/// how exactly and how soon it aims and casts. It is no scheduled target, so the panels that
/// freeze the engine do not stop it.
class AutoPlayer {
public:
    /// How one stage ended.
    struct StageResult {
        int stage = 0;
        bool won = false;
        float seconds = 0; // game time from the stage's start to its end
        int coins = 0;     // coins the stage earned
        int wall = 0;      // wall energy left, in percent
    };
    using Report = std::function<void(const std::string& line)>;

    /// Ends the director once `stages` stages have ended (0: plays on). Each ended stage is
    /// reported as one line; standard output when `report` is empty. Without a hand it
    /// plays perfectly.
    explicit AutoPlayer(int stages = 0, Report report = {}, std::unique_ptr<Hand> hand = {});
    ~AutoPlayer();

    /// Decides and queues this frame's input; call once before each `Director::stepFrame`.
    void beforeFrame();

    const std::vector<StageResult>& results() const { return m_results; }
    /// "stage 3 won in 41.2 s, coins 350, wall 72%"
    static std::string describe(const StageResult& result);

private:
    /// One frame of a gesture: a touch event, or nothing (the finger rests or is away).
    struct Step {
        std::optional<engine::TouchPhase> phase;
        engine::Vec2 point; // scene coordinates
    };

    bool screenChanged(const engine::Node* screen);
    void playStep();
    void touch(engine::TouchPhase phase, engine::Vec2 point);
    void lift();
    void tap(engine::Vec2 point);
    void tapItem(const engine::MenuItem* item);
    void wait(int frames);

    void playTitle(MainMenuScene* title);
    void playSkills(SkillsScene* shop);
    void playTurrets(TurretsScene* shop);
    void playBattle(PlayedBattle* battle);
    /// Counts the frames of the stage in play and reports its end.
    void trackStage(PlayedBattle* battle);
    void answerPanel(unsigned panel);
    bool castSpell(PlayedBattle* battle);
    void aimTurret(PlayedBattle* battle);

    /// The cheapest skill button whose next level costs at most `budget`.
    SkillMenuButton* cheapestAffordable(SkillsScene* shop, int budget) const;
    /// Coins the skills must leave untouched, kept for the next turret.
    int turretReserve(int coins) const;
    /// Coins per stage over the last stages played; 0 before any.
    int recentIncome() const;
    /// The turret to take in the turrets scene: the strongest bought one stronger than the
    /// equipped one, else the strongest such one `coins` buy; none when neither exists.
    std::optional<DBTurret> turretToTake(int coins) const;
    /// Taps `button` of the shop when it shows in the view, else drags the view toward it.
    void tapOrScrollToward(UpgradeScene* shop, const Button* button);
    void scrollToward(UpgradeScene* shop, const Button* button);
    /// A point on the line from the turret through `point` that no button covers; none when
    /// the whole line is covered.
    std::optional<engine::Vec2> clearAimPoint(PlayedBattle* battle, engine::Vec2 point) const;
    /// The enemy centre whose circle of `radius` reaches most enemies, and their number.
    std::pair<engine::Vec2, int> densestGroup(const Magic* magic, bool skipFrozen) const;
    bool castAt(PlayedBattle* battle, unsigned spell, engine::Vec2 point);
    /// Seconds of the stage in play.
    double stageSeconds() const;

    int m_stagesToPlay;
    Report m_report;
    std::unique_ptr<Hand> m_hand;
    std::deque<Step> m_steps;
    bool m_fingerDown = false; // as the director has been told
    engine::Vec2 m_fingerAt;
    bool m_plannedDown = false; // as it will be after the queued steps
    engine::Vec2 m_plannedAt;
    const engine::Node* m_screen = nullptr;  // only compared: the scene layer last seen
    std::optional<unsigned> m_panel;         // the top battle panel last seen
    std::map<int, int> m_shopTries;          // actions spent per skill since the balance last changed
    int m_shopCoins = -1;
    int m_turretActions = 0;              // actions spent in the turrets scene on this visit
    std::optional<int> m_turretVisitCoins; // the balance of the last visit to the turrets
    bool m_stageOpen = false;
    int m_stageFrames = 0;
    std::vector<StageResult> m_results;
};
