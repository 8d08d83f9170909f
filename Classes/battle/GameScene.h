#pragma once

#include <cstdint>
#include <vector>

#include "battle/BattleHud.h"
#include "battle/FirstBattleHints.h"
#include "battle/GameStatus.h"
#include "battle/LayerTag.h"
#include "battle/BattleScreen.h"
#include "battle/HintedBattle.h"
#include "battle/PlayedBattle.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "menus/StageSummary.h"
#include "shell/Scene.h"

namespace engine {
class Node;
class Object;
class Scene;
class Touch;
} // namespace engine

class BattleWorld;
class Magic;
class Turret;
class Wall;

/// The battle: the layers, touches and panels of one stage from its first enemy to its end,
/// replayable inside the same object. The stage's state lives in its world; the getters and
/// setters below read and write it.
class GameScene : public Scene, public BattleScreen, public HintedBattle, public PlayedBattle {
public:
    /// A new engine scene holding a battle as its only child; starts the battle music.
    static engine::Scene* scene();
    /// Starts decoding the pictures every battle shows, so that entering one only hands them
    /// to the renderer.
    static void prefetchPictures();
    /// A battle with its first stage started; null when the layer cannot be built.
    static GameScene* create();
    bool init() override;
    ~GameScene() override;

    /// The stage's world; null once the stage is torn down.
    BattleWorld* getWorld() const { return m_world; }
    virtual Magic* getMagic() const;
    /// The spell being aimed (borrowed from the magic manager); null when none.
    virtual void setMagic(Magic* magic);
    virtual Wall* getWall() const;
    Turret* getTurret() const override;
    virtual float getEnergyBarHeight() const;
    virtual float getEnergyBarY() const;
    GameStatus getGameStatus() const override;
    virtual void setGameStatus(GameStatus status);
    bool getActive() const override;
    virtual void setActive(bool active);
    std::int64_t getStage() const override;
    virtual void setStage(std::int64_t stage);
    int getKills() const override;
    virtual void setKills(int kills);
    std::int64_t getLevelScore() const override;
    virtual void setLevelScore(std::int64_t levelScore);
    int getLife() const override;
    virtual void setLife(int life);
    virtual std::int64_t getTotalScore() const;
    virtual void setTotalScore(std::int64_t totalScore);

    void startLevel();
    void initComponentsGameScene();
    /// Puts a battle object into the layer `tag` (a `LayerTag`).
    void addChildByTag(int tag, engine::Node* node) override;
    /// Puts an enemy part into the enemy layer's sub-layer `subTag` (an `EnemySubLayerTag`).
    void addChildByTag(int tag, int subTag, engine::Node* node);
    /// The layer with that tag; null before the stage's layers exist.
    engine::Node* getLayer(int tag) const;

    /// The pause button's target: shows the pause panel.
    void pause(engine::Object* sender = nullptr);
    /// Counts one kill worth `coins`; the last kill of the stage wins it a second later.
    void updateStatistics(int coins) override;
    void gameWin();
    /// Records the stage's end and saves the progress; only the first ending of a stage counts.
    void gameComplete(GameStatus status) override;
    void replay();
    /// Draws the battle's own words again, after a change of language.
    void relabel();
    /// The stage's figures as the end panels show them.
    StageSummary summary() const;
    /// Tears the stage down: touches, spells, lists, layers, wall, turret, timers.
    void reset();
    /// The free field, where enemies walk: right of the wall, between the HUD's bottom band
    /// and its top band (and below the banner), measured from the HUD's boxes as they are.
    engine::Rect getBattleArea() const override;
    /// Screen boxes of every HUD element: status bars, labels and every button.
    std::vector<engine::Rect> hudBoxes() const;
    /// Ends every touch interaction at once (turret, aimed or armed spell, pressed button).
    void stopActions() override;
    std::vector<engine::Rect> buttonBoxes() const override;
    bool enemyBulletsFly() const override;
    int getTouchCount() const override { return Scene::getTouchCount(); }
    /// The spell a tap on its button armed: the next press on the field aims it and the
    /// release casts it there. Null when none.
    Magic* getArmedMagic() const override { return m_armedMagic; }
    engine::Node* timerHost() override { return this; }
    /// Arms `magic` (null: none), showing it on its button.
    void armMagic(Magic* magic);
    BattleHud* getHud() const { return m_hud; }
    /// The first battle's hints; null in every later battle.
    FirstBattleHints* getHints() const { return m_hints; }

    void activateDelegates() override;
    void deactivateDelegates() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void registerWithTouchDispatcher() override;
    void keyBackClicked() override;
    void onEnterTransitionDidFinish() override;
    void cleanup() override;

private:
    void addBackground();
    void preloadEffects();
    void addPauseButton();
    void addFirstBattleHints();
    void addSpeedButton(engine::Vec2 pausePosition);

    engine::Ref<BattleWorld> m_world;
    Magic* m_armedMagic = nullptr; // borrowed from the magic manager
    bool m_pressLeftItsButton = false; // the current touch left the touch area it began on
    bool m_active = false;
    engine::Ref<BattleHud> m_hud;
    engine::Ref<FirstBattleHints> m_hints;
    double m_playSeconds = 0; // game time of the stage in play
};
