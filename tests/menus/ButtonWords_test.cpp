/*
 * Checks the words written on buttons: how a frame's name becomes a text key, whether the
 * translated word fits on the button's face in every available language, and whether a row ends up
 * with words of one size. The buttons are collected from the shipped sheets, so a frame added
 * there under the usual prefix is tested without a change here. The language is state shared by
 * the whole program, so it is set before words are written and reset after each test.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "MenuTest.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menus/TiledMenuItem.h"
#include "shell/ButtonWord.h"
#include "shell/Language.h"
#include "shell/LocalizedString.h"
#include "shell/SpriteUtility.h"

namespace {

TEST(ButtonWord, TheKeyOfAFrameIsItsNameWithoutPrefixAndExtension)
{
    EXPECT_EQ(ButtonWord::keyOfFrame("btn_replay.png"), "button.replay");
    // Just the part up to the first underscore is dropped, so the one inside "more_games" stays in
    // the key.
    EXPECT_EQ(ButtonWord::keyOfFrame("menu_more_games.png"), "button.more_games");
    EXPECT_EQ(ButtonWord::keyOfFrame("btn_menu.png"), "button.menu");
    EXPECT_EQ(ButtonWord::keyOfFrame("plain"), "button.plain");
}

// The frames of a shipped sheet whose names match `pattern`.
std::vector<std::string> framesOf(const std::string& sheet, const std::regex& pattern)
{
    // A sheet that can't be opened yields an empty text and so an empty list, not an error; the
    // lower bound on the number of buttons in the test guards against that.
    std::ifstream in(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / sheet);
    std::stringstream content;
    content << in.rdbuf();
    // Kept in a named string because the regex iterators below point into it.
    const std::string text = content.str();
    std::vector<std::string> frames;
    // The sheet is searched as plain text. Requiring ".png" at the end of the key passes over the
    // plist's other keys, and the captured group is the bare frame name.
    static const std::regex kKey("<key>([^<]+\\.png)</key>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kKey); it != std::sregex_iterator(); ++it)
        if (std::regex_match((*it)[1].str(), pattern)) frames.push_back((*it)[1]);
    return frames;
}

struct WordedButton {
    std::string sheet;
    std::string frame;
    engine::Size size;
};

class ButtonWordsTest : public MenuTest {
protected:
    // Runs even when a fatal assertion ends a test halfway through the languages, so the next test
    // doesn't inherit the last one set.
    void TearDown() override
    {
        Language::reset();
        MenuTest::TearDown();
    }

    /// Every button the game writes a word on: the panel and scene buttons and the title's.
    static std::vector<WordedButton> buttons()
    {
        std::vector<WordedButton> all;
        // Frames starting with "btn_magic_" are left out. The others get the panel button's size,
        // 70 by 31.
        for (const std::string& frame : framesOf("buttons.plist", std::regex("btn_.*")))
            if (frame.rfind("btn_magic_", 0) != 0) all.push_back({"buttons.plist", frame, {70, 31}});
        // A "_selected" frame is another look of a button already listed, so it isn't counted as a
        // button of its own.
        for (const std::string& frame : framesOf("main_menu.plist", std::regex("menu_.*")))
            if (frame.find("_selected") == std::string::npos) all.push_back({"main_menu.plist", frame, {200, 50}});
        return all;
    }
};

// The corners of a sprite's picture in world space.
engine::Rect worldBox(const engine::Sprite* sprite)
{
    // Two opposite corners are carried through all the parents' transforms. Taking the minimum and
    // the absolute difference keeps the box upright even if a transform mirrors an axis.
    const engine::Size size = sprite->getTextureRect().size;
    const engine::Vec2 a = sprite->convertToWorldSpace({0, 0});
    const engine::Vec2 b = sprite->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// In every language each button shows its word on every look, inside the button's face.
TEST_F(ButtonWordsTest, EveryButtonShowsItsWordInsideItInEveryLanguage)
{
    const auto all = buttons();
    ASSERT_GE(all.size(), 12u);
    for (const Language::Entry& language : Language::available()) {
        ASSERT_TRUE(Language::set(language.code));
        for (const WordedButton& button : all) {
            SCOPED_TRACE(std::string(language.code) + " " + button.frame);
            const std::string key = ButtonWord::keyOfFrame(button.frame);
            ASSERT_FALSE(localizedString(key).empty()) << key;
            const auto tiles = SpriteUtility::initFromPlist(button.sheet.c_str(), button.frame.c_str(), 3, 1);
            // A null item is taken to mean that the frame can't be cut into three tiles, and the
            // button is then built from one picture.
            engine::MenuItemSprite* item = TiledSpriteMenuItem::init(tiles, button.size, nullptr, nullptr);
            if (!item) { // the title's frames are single pictures
                engine::Sprite* normal = SpriteUtility::initFromPlist(button.sheet.c_str(), button.frame.c_str());
                // The single picture has to be brought to the button's size by hand, whereas the
                // tiled item above receives the size as an argument.
                SpriteUtility::sizeSpriteProp(normal, button.size);
                item = TiledSpriteMenuItem::makeItem(normal, nullptr, nullptr, nullptr, nullptr);
            }
            ButtonWord::write(item, key);
            // A look may be missing. The cast of a null pointer is null too, so such a look is
            // skipped.
            for (engine::Node* look : {item->getNormalImage(), item->getSelectedImage(), item->getDisabledImage()}) {
                auto* tile = dynamic_cast<engine::Sprite*>(look);
                if (!tile) continue;
                // Exactly one child means that the word was written on this look, and written
                // once.
                ASSERT_EQ(tile->getChildrenCount(), 1u);
                auto* word = dynamic_cast<engine::Label*>(tile->getChildren().front().get());
                ASSERT_NE(word, nullptr);
                EXPECT_EQ(word->getString(), localizedString(key));
                const engine::Rect face = worldBox(tile);
                const engine::Rect text = worldBox(word);
                // A word without glyphs would have an empty box and pass the check below. So it
                // must be wider than 0.3 of its height: a word 20 high needs more than 6 in width.
                EXPECT_GT(text.size.width, 0.3f * text.size.height);
                // Both boxes are upright and in world space, so two opposite corners of the word
                // inside the face prove that the whole word is.
                EXPECT_TRUE(face.containsPoint(text.origin) && face.containsPoint({text.maxX(), text.maxY()}))
                    << "word " << text.origin.x << "," << text.origin.y << " " << text.size.width << "x"
                    << text.size.height << " on " << face.origin.x << "," << face.origin.y << " "
                    << face.size.width << "x" << face.size.height;
            }
        }
    }
}

TEST_F(ButtonWordsTest, ARowOfButtonsShowsItsWordsAtOneSize)
{
    ASSERT_TRUE(Language::set("de"));
    std::vector<engine::MenuItem*> items;
    for (const char* frame : {"btn_continue.png", "btn_replay.png", "btn_menu.png"}) {
        const auto tiles = SpriteUtility::initFromPlist("buttons.plist", frame, 3, 1);
        engine::MenuItemSprite* item = TiledSpriteMenuItem::init(tiles, {70, 31}, nullptr, nullptr);
        ASSERT_NE(item, nullptr);
        ButtonWord::write(item, ButtonWord::keyOfFrame(frame));
        items.push_back(item);
    }
    // The items must share a menu, because evenOut takes the menu and reaches the buttons through
    // it.
    engine::Menu* row = engine::Menu::createWithItems(items);
    // The label is a child of the tile, so its shown scale is the product of both scales. That
    // product stands in for the height of the word.
    const auto wordHeight = [](engine::MenuItem* item) {
        auto* tile = dynamic_cast<engine::MenuItemSprite*>(item)->getNormalImage();
        return dynamic_cast<engine::Label*>(tile->getChildren().front().get())->getScaleY() * tile->getScaleY();
    };
    // The long "NOCHMAL" is shrunk to fit; alone, "MENÜ" would not be.
    EXPECT_LT(wordHeight(items[1]), wordHeight(items[2]));
    // The checks after this compare the three words with one another, not with the scale they had
    // before.
    ButtonWord::evenOut(row);
    EXPECT_FLOAT_EQ(wordHeight(items[0]), wordHeight(items[1]));
    EXPECT_FLOAT_EQ(wordHeight(items[2]), wordHeight(items[1]));
}

} // namespace
