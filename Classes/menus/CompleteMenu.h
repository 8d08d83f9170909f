#pragma once

#include "menus/MenuScene.h"

namespace engine {
class Label;
class Sprite;
} // namespace engine

/// The level complete panel (menu id 1): caption, the stage's statistics and the menu button.
class CompleteMenu : public MenuScene {
public:
    /// A new autoreleased panel; null when its layer cannot be built.
    static CompleteMenu* create();
    bool init() override;
    /// The caption, not yet added.
    virtual engine::Label* addCaption();
    /// Shows the panel and fills the rows with the bound battle's figures.
    void show() override;

    void menu(engine::Object* sender);

    engine::Label* getStageLabel() const { return m_stageLabel; }
    engine::Label* getKillsLabel() const { return m_killsLabel; }
    engine::Label* getLifeLabel() const { return m_lifeLabel; }
    engine::Label* getCoinsLabel() const { return m_coinsLabel; }
    engine::Label* getRecordLabel() const { return m_recordLabel; }

protected:
    /// Builds the panel with its buttons `items`, then the caption, rows and coin icon.
    bool initPanel(SceneItems items);
    void initItems();
    /// One statistics row of `key`'s text at the design font size `size`.
    engine::Label* initLabel(const char* key, float size);
    void announceRecords();
    /// Puts the rows, as long as their figures make them, in a block centred on the panel.
    void centreRows();

private:
    engine::Label* m_stageLabel = nullptr; // children of the panel
    engine::Label* m_killsLabel = nullptr;
    engine::Label* m_lifeLabel = nullptr;
    engine::Label* m_coinsLabel = nullptr;
    engine::Sprite* m_coin = nullptr;
    engine::Label* m_recordLabel = nullptr; // hidden unless the stage set a record
    float m_labelX = 0;
    float m_nextRowY = 0;
};
