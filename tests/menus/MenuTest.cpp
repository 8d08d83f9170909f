#include "MenuTest.h"

#include "engine/action/Actions.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "battle/LayerTag.h"
#include "menus/MenuContainer.h"
#include "menus/MenuManager.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

BattleStandIn* BattleStandIn::create() { return engine::createAutoreleased<BattleStandIn>(); }

bool BattleStandIn::init()
{
    if (!Scene::init()) return false;
    // The same constant serves as z order and as tag, and menuContainer finds the layer by that
    // tag.
    addChild(engine::Layer::create(), LayerMenu, LayerMenu);
    // Timer and action run independently, so a test can check that a pause stops both.
    schedule("tick", [this](float) { ++m_ticks; }, kTickInterval);
    m_walker = engine::Node::create();
    addChild(m_walker);
    // 100 seconds for 10000 pixels make 100 pixels per second. After that the node stands still,
    // so a test has to stay within this time.
    m_walker->runAction(engine::MoveBy::create(100, {100 * kWalkSpeed, 0}));
    return true;
}

// The walker starts at x 0, so its position is the distance walked.
float BattleStandIn::walked() const { return m_walker->getPosition().x; }
engine::Node* BattleStandIn::menuContainer() const { return getChildByTag(LayerMenu); }
PanelBinding BattleStandIn::binding() { return {this, menuContainer(), {}, {}, {}}; }

void MenuTest::TearDown()
{
    MenuContainer::reset();
    BattleTest::TearDown();
    // Preferences and music start afresh, as after a new installation.
    SoundManager::shutdown();
    SettingsManager::shutdown();
}

BattleStandIn* MenuTest::runBattle()
{
    BattleStandIn* battle = BattleStandIn::create();
    runLayer(battle);
    MenuManager::initialize(battle->binding());
    return battle;
}

void MenuTest::runLayer(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    runScene(scene);
}

void MenuTest::runScene(engine::Scene* scene)
{
    engine::Director& director = engine::Director::instance();
    // The first scene of a test has nothing to replace and must start the director.
    if (director.getRunningScene()) {
        director.replaceScene(scene);
    } else {
        director.runWithScene(scene);
    }
    stepFrames(1);
}

PanelBinding MenuTest::finishedBattle(BattleStandIn* battle, const StageFigures& figures)
{
    PanelBinding binding = battle->binding();
    // The figures are captured by value, so the summary can be asked for after the caller's struct
    // is gone.
    binding.summary = [figures] { return StageSummary{figures.stage, figures.kills, figures.life, figures.coins}; };
    return binding;
}

engine::Node* MenuTest::runningLayer() const
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}
