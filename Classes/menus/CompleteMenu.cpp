#include "menus/CompleteMenu.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "db/LocalRecords.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shell/FontUtility.h"
#include "shell/GlobalUtility.h"
#include "shell/LocalizedString.h"
#include "shell/ResourceContainer.h"
#include "shell/SpriteUtility.h"

namespace {
constexpr float kCaptionSize = 20;
constexpr float kRowSize = 16;
constexpr float kRowLineHeight = 1.2f;
// The four rows and the new-record line.
constexpr float kLines = 5;
// The end panels' buttons are larger than the pause panel's: they are the panel's only
// choice, and the finger that just fought comes to them in a hurry.
constexpr float kButtonScale = 1.4f;

// A whole number as the rows print it: no decimals.
std::string printed(std::int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.f", double(value));
    return text;
}
} // namespace

CompleteMenu* CompleteMenu::create() { return engine::createAutoreleased<CompleteMenu>(); }

bool CompleteMenu::init()
{
    static const SceneItems items = {
        upgradesItem(0, selectorOf(&CompleteMenu::menu)),
    };
    return initPanel(items);
}

bool CompleteMenu::initPanel(SceneItems items)
{
    if (!MenuScene::init(items, kButtonScale)) return false;
    setItems(std::move(items));
    initItems();
    return true;
}

engine::Label* CompleteMenu::addCaption() { return initCaption("menu.level.complete", kCaptionSize); }

void CompleteMenu::initItems()
{
    const engine::Vec2 origin = getBackgroundPosition();
    const engine::Size size = getBackground()->getContentSize();
    const float margin = getMargin();

    engine::Label* caption = addCaption();
    caption->setPosition(origin.x + (size.width - caption->getContentSize().width) * 0.5f,
                         origin.y + size.height - 2 * margin - caption->getFontSize());
    addChild(caption, 1);

    // The rows end at a column right of the centre, as wide as an empty field.
    engine::Label* probe = FontUtility::create("field.format", GlobalUtility::applyDimension(kRowSize));
    m_labelX = origin.x + size.width * 0.5f + probe->getContentSize().width;

    // The rows and the new-record line under them are centred between the caption and the
    // button row; where they do not fit, they start under the caption.
    const float captionY = caption->getPosition().y;
    float buttonsTop = origin.y;
    if (engine::Menu* buttons = getMenu()) {
        buttonsTop = buttons->getPosition().y + buttons->getChildren().front()->getContentSize().height * 0.5f;
    }
    const float rowHeight = kRowLineHeight * probe->getFontSize();
    m_nextRowY = captionY - std::max(0.0f, (captionY - buttonsTop - kLines * rowHeight) * 0.5f) - rowHeight;

    m_stageLabel = initLabel("menu.level.stage", kRowSize);
    m_killsLabel = initLabel("menu.level.kills", kRowSize);
    m_lifeLabel = initLabel("menu.level.life", kRowSize);
    m_coinsLabel = initLabel("field.format.colon", kRowSize);

    ResourceItem* coinResource = ResourceContainer::resourceById(ResourceCoin);
    m_coin = engine::Sprite::create(coinResource->getName());
    SpriteUtility::sizeSpriteProp(m_coin, coinResource->getSize());
    m_coin->setPosition(m_coinsLabel->getPosition().x - m_coin->getContentSize().width,
                        m_coinsLabel->getPosition().y);
    addChild(m_coin, 1);
    centreRows();

    m_recordLabel = FontUtility::create("", GlobalUtility::applyDimension(kRowSize));
    m_recordLabel->setFontColor({255, 214, 90}); // the gold of rewards
    m_recordLabel->setAnchorPoint({0.5f, 0});
    m_recordLabel->setPosition(origin.x + size.width * 0.5f, m_nextRowY);
    addChild(m_recordLabel, 1);
}

// "New record: fastest win, most kills!" when the stage just ended set any.
void CompleteMenu::announceRecords()
{
    std::string names;
    for (const std::string& kind : LocalRecords::lastSet())
        names += (names.empty() ? "" : ", ") + localizedString("records.name." + kind);
    m_recordLabel->setString(names.empty() ? "" : FontUtility::format(localizedString("records.new"), {names}));
    m_recordLabel->setVisible(!names.empty());
    // Three records at once, or a long language, outgrow a small window's panel: shrink to fit,
    // a margin clear of the frame's trim (itself a margin wide).
    const float room = getBackground()->getContentSize().width - 4 * getMargin();
    const float width = m_recordLabel->getContentSize().width;
    m_recordLabel->setScale(width > room ? room / width : 1.0f);
}

void CompleteMenu::centreRows()
{
    const float coinWidth = m_coin ? m_coin->getContentSize().width : 0;
    float widest = coinWidth + m_coinsLabel->getContentSize().width;
    for (const engine::Label* row : {m_stageLabel, m_killsLabel, m_lifeLabel})
        widest = std::max(widest, row->getContentSize().width);
    const float left = getBackgroundPosition().x + (getBackground()->getContentSize().width - widest) * 0.5f;
    for (engine::Label* row : {m_stageLabel, m_killsLabel, m_lifeLabel}) row->setPosition(left, row->getPosition().y);
    if (m_coin) m_coin->setPosition(left, m_coin->getPosition().y);
    m_coinsLabel->setPosition(left + coinWidth, m_coinsLabel->getPosition().y);
}

engine::Label* CompleteMenu::initLabel(const char* key, float size)
{
    engine::Label* label = FontUtility::create(key, GlobalUtility::applyDimension(size));
    // Placed once by its first text: later figures grow the row to the right.
    label->setPosition(m_labelX - label->getContentSize().width, m_nextRowY);
    m_nextRowY -= kRowLineHeight * label->getFontSize();
    addChild(label, 1);
    return label;
}

void CompleteMenu::show()
{
    MenuScene::show();
    const std::optional<StageSummary> stage = stageSummary();
    if (!stage) return;
    FontUtility::update(m_stageLabel, "menu.level.stage", printed(stage->stage));
    FontUtility::update(m_killsLabel, "menu.level.kills", printed(stage->kills));
    FontUtility::update(m_lifeLabel, "menu.level.life", printed(stage->life));
    m_lifeLabel->setString(m_lifeLabel->getString() + "%");
    FontUtility::update(m_coinsLabel, "field.format.colon", printed(stage->coins));
    centreRows();
    announceRecords();
}

void CompleteMenu::menu(engine::Object*) { leaveToSkills(); }
