#include "shell/ButtonWord.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "shell/FontUtility.h"
#include "shell/LocalizedString.h"

namespace {

// Proportions of the button art: the word's height, the width it may take, the height of its
// middle (the raised face sits a little above the tile's middle) and the pressed face's drop.
constexpr float kWordHeight = 0.4f;
constexpr float kWordWidth = 0.8f;
constexpr float kWordMiddle = 0.53f;
constexpr float kPressedDrop = 0.03f;
constexpr float kOutline = 0.08f;

enum class Look { Normal, Pressed, Disabled };

engine::Color3B colourOf(Look look)
{
    switch (look) {
    case Look::Pressed: return {255, 255, 255};
    case Look::Disabled: return {138, 140, 146};
    case Look::Normal: break;
    }
    return {255, 240, 160}; // the light gold of the trims
}

// The word on one sized tile; the label undoes the tile's scale, so it is drawn at screen size.
void writeOn(engine::Node* image, const std::string& text, Look look)
{
    auto* tile = dynamic_cast<engine::Sprite*>(image);
    if (!tile || tile->getScaleX() <= 0 || tile->getScaleY() <= 0) return;
    const engine::Size local = tile->getTextureRect().size;
    const engine::Size shown{local.width * tile->getScaleX(), local.height * tile->getScaleY()};
    engine::Label* word = engine::Label::create(text, FontUtility::kFontFile, kWordHeight * shown.height);
    if (!word) return;
    word->setOutline(std::max(1, int(std::lround(kOutline * word->getFontSize()))));
    word->setFontColor(colourOf(look));
    word->setAnchorPoint({0.5f, 0.5f});
    const float width = word->getContentSize().width;
    const float fit = width > 0 ? std::min(1.0f, kWordWidth * shown.width / width) : 1.0f;
    word->setScaleX(fit / tile->getScaleX());
    word->setScaleY(fit / tile->getScaleY());
    const float middle = kWordMiddle - (look == Look::Pressed ? kPressedDrop : 0.0f);
    word->setPosition(0.5f * local.width, middle * local.height);
    tile->addChild(word);
}

// Each word on the looks of the items of `menu` with the tile it is written on.
template <typename Visit>
void forEachWord(engine::Node* menu, const Visit& visit)
{
    for (const auto& child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(child.get());
        if (!item) continue;
        for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
            if (!image) continue;
            for (const auto& mark : image->getChildren())
                if (auto* word = dynamic_cast<engine::Label*>(mark.get())) visit(*image, *word);
        }
    }
}

} // namespace

std::string ButtonWord::keyOfFrame(const std::string& frameName)
{
    std::string name = frameName;
    for (const char* prefix : {"btn_", "menu_"})
        if (name.rfind(prefix, 0) == 0) name.erase(0, std::char_traits<char>::length(prefix));
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return "button." + name;
}

void ButtonWord::write(engine::MenuItemSprite* item, const std::string& key)
{
    writeText(item, localizedString(key));
}

void ButtonWord::writeText(engine::MenuItemSprite* item, const std::string& text)
{
    if (!item || text.empty()) return;
    writeOn(item->getNormalImage(), text, Look::Normal);
    writeOn(item->getSelectedImage(), text, Look::Pressed);
    writeOn(item->getDisabledImage(), text, Look::Disabled);
}

void ButtonWord::evenOut(engine::Node* menu)
{
    if (!menu) return;
    // A word's size on screen is its scale times its tile's.
    float smallest = 1.0f;
    forEachWord(menu, [&smallest](const engine::Node& tile, const engine::Label& word) {
        smallest = std::min(smallest, word.getScaleY() * tile.getScaleY());
    });
    forEachWord(menu, [smallest](const engine::Node& tile, engine::Label& word) {
        word.setScaleX(smallest / tile.getScaleX());
        word.setScaleY(smallest / tile.getScaleY());
    });
}
