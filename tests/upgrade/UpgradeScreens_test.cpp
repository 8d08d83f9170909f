// Pictures of the upgrade scenes in their states, written to the build folder for people to
// look at (build/screens/). Each must at least be written and not be blank.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "UpgradeSceneTest.h"
#include "db/DBManager.h"
#include "db/DBSkillId.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "shell/FontUtility.h"
#include "upgrade/SkillMenuButton.h"
#include "upgrade/SkillsScene.h"
#include "upgrade/TurretMenuButton.h"
#include "upgrade/TurretsScene.h"
#include "upgrade/UpgradeMenuButton.h"

namespace fs = std::filesystem;

namespace {

// Distinct colours in a coarse sample: a blank or single-colour picture has one or two.
int colourCount(const fs::path& png)
{
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint32*>(picture->pixels);
    for (int y = 0; y < picture->h; y += 7) {
        for (int x = 0; x < picture->w; x += 7) colours.insert(pixels[y * (picture->pitch / 4) + x]);
    }
    SDL_FreeSurface(picture);
    return static_cast<int>(colours.size());
}

} // namespace

class UpgradeScreens : public UpgradeSceneTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size surfaceSize() const override { return GetParam(); }

    void shoot(const std::string& name)
    {
        stepFrames(2);
        const fs::path file = screensFolder(STONEWATCH_SCREENS_DIR) / screenFile(name, GetParam());
        ASSERT_TRUE(screenshot(file.string())) << file;
        EXPECT_GT(colourCount(file), 20) << file << " looks blank";
    }
};

TEST_P(UpgradeScreens, SkillsScene)
{
    execute("update tbl_status set ts_coins = 2480, ts_level = 6");
    execute("update tbl_skills set ts_level = 2, ts_value = ts_value + 2 * ts_step_value, ts_coins = ts_coins * 4"
            " where ts_id in (0, 3, 4)");
    execute("update tbl_skills set ts_level = 3, ts_value = ts_limit_value where ts_id = 10");
    SkillsScene* scene = run<SkillsScene>(SkillsScene::scene());
    ASSERT_NE(scene, nullptr);
    reveal(scene, skillButton(scene, SkillMagicRefill));
    tap(skillButton(scene, SkillMagicRefill));
    shoot("skills-selected");
    tap(skillButton(scene, SkillTurretSpeed));
    shoot("skills-blocked");
    tap(skillButton(scene, SkillStrikeRadius));
    shoot("skills-long-text");
    reveal(scene, skillButton(scene, SkillStopTime));
    tap(skillButton(scene, SkillStopTime));
    shoot("skills-maximum");
}

TEST_P(UpgradeScreens, TurretsScene)
{
    execute("update tbl_status set ts_coins = 5480, ts_level = 9");
    execute("update tbl_turrets set tt_active = 1 where tt_id = 1");
    TurretsScene* scene = run<TurretsScene>(TurretsScene::scene());
    ASSERT_NE(scene, nullptr);
    shoot("turrets-equipped");
    reveal(scene, turretButton(scene, 1));
    tap(turretButton(scene, 1));
    shoot("turrets-bought");
    turretButton(scene, 1)->getDBTurret().setActive(0);
    reveal(scene, turretButton(scene, 1));
    tap(turretButton(scene, 1));
    shoot("turrets-long-text");
    reveal(scene, turretButton(scene, 4));
    tap(turretButton(scene, 4));
    shoot("turrets-not-bought");
}

// At each size both shops open, and turn their pages, with the view's right edge between two
// buttons: none is cut there. Their page arrows stand at one place, however far each view
// narrowed, left of the item's panel.
TEST_P(UpgradeScreens, TheViewEndsBetweenButtons)
{
    std::vector<float> arrowEnds;
    for (const bool turrets : {false, true}) {
        SCOPED_TRACE(turrets ? "turrets" : "skills");
        UpgradeScene* shop = run<UpgradeScene>(turrets ? TurretsScene::scene() : SkillsScene::scene());
        ASSERT_NE(shop, nullptr);
        const engine::MenuItem* arrow = shop->getPageOnItem();
        arrowEnds.push_back(arrow->convertToWorldSpace({arrow->getContentSize().width, 0}).x);
        EXPECT_LE(arrowEnds.back(), shop->getInformationLayer()->getPosition().x);
        engine::ScrollView* view = shop->getScrollView();
        EXPECT_GT(view->getViewSize().width, 0.5f * GetParam().width) << "narrowed by less than a column";
        for (int page = 0; page < 10; ++page) {
            const float end = view->getViewSize().width - view->getContentOffset().x;
            for (const auto& child : shop->getContainer()->getChildren()) {
                if (!dynamic_cast<UpgradeMenuButton*>(child.get())) continue;
                const float left = child->getPosition().x;
                const float right = left + child->getContentSize().width;
                EXPECT_FALSE(left < end - 0.5f && right > end + 0.5f) << "page " << page << ": cut at " << end;
            }
            if (!shop->getPageOnItem()->isVisible()) break;
            tap(shop->getPageOnItem());
            stepFrames(30);
        }
    }
    ASSERT_EQ(arrowEnds.size(), 2u);
    EXPECT_NEAR(arrowEnds[0], arrowEnds[1], 0.5f) << "skills' arrow against the turrets'";
}

// Names take one line of the panel and descriptions the two lines above the value rows.
TEST_P(UpgradeScreens, EveryStoredNameAndDescriptionFitsThePanel)
{
    SkillsScene* scene = run<SkillsScene>(SkillsScene::scene());
    ASSERT_NE(scene, nullptr);
    engine::Label* description = scene->getDescriptionLabel();
    engine::Label* current = scene->getCurrentLabel();
    const float width = description->getDimensions().width;
    const float room = description->getDimensions().height
                       - (current->getPosition().y + current->getContentSize().height);
    auto check = [&](const std::string& name, const std::string& text) {
        engine::Label* probe = FontUtility::create("", description->getFontSize());
        probe->setString(name);
        EXPECT_LE(probe->getContentSize().width, width) << name;
        probe->setDimensions({width, 0});
        probe->setString(text);
        EXPECT_LE(probe->getContentSize().height, room) << text;
    };
    for (const DBSkill& skill : DBManager::fetchSkillItems()) check(skill.getName(), skill.getDescription());
    for (const DBTurret& turret : DBManager::fetchTurretItems()) check(turret.getName(), turret.getDescription());
}

// The value rows stay inside the panel's margins, as far from its right edge as from its left,
// and the word on a turret card between the card's trim (down to a tenth of its height) and its
// turret (drawn from 26% down at the highest).
TEST_P(UpgradeScreens, ValueRowsAndCardWordsStayInsideTheirFrames)
{
    execute("update tbl_turrets set tt_active = 1 where tt_id = 1");
    // The wall one level up: "Next: 1000 energy", the longest row in English.
    execute("update tbl_skills set ts_level = 1, ts_value = ts_value + ts_step_value where ts_id = 0");
    auto rowsFit = [](UpgradeScene* shop) {
        const engine::Layer* panel = shop->getInformationLayer();
        const float panelLeft = panel->getPosition().x;
        const float panelRight = panelLeft + panel->getContentSize().width;
        for (engine::Label* row : {shop->getCurrentLabel(), shop->getNextLabel()}) {
            const float left = row->convertToWorldSpace({0, 0}).x;
            const float right = row->convertToWorldSpace({row->getContentSize().width, 0}).x;
            EXPECT_GE(panelRight - right, left - panelLeft - 0.5f) << row->getString();
        }
    };
    SkillsScene* skills = run<SkillsScene>(SkillsScene::scene());
    ASSERT_NE(skills, nullptr);
    for (const int id : {SkillWall, SkillMagicRefill, SkillTurretSpeed}) {
        reveal(skills, skillButton(skills, id));
        tap(skillButton(skills, id));
        rowsFit(skills);
    }
    TurretsScene* turrets = run<TurretsScene>(TurretsScene::scene());
    ASSERT_NE(turrets, nullptr);
    rowsFit(turrets);
    for (const int id : {0, 1}) {
        TurretMenuButton* card = turretButton(turrets, id);
        const engine::Label* word = card->getOwnershipLabel();
        const float height = card->getContentSize().height;
        ASSERT_FALSE(word->getString().empty());
        EXPECT_LE(word->getPosition().y + word->getContentSize().height, 0.9f * height) << "under the trim";
        EXPECT_GE(word->getPosition().y, 0.74f * height) << "above the turret";
    }
}

INSTANTIATE_TEST_SUITE_P(Upgrade, UpgradeScreens,
                         ::testing::Values(engine::Size{1280, 720}, engine::Size{800, 480}, engine::Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return std::to_string(int(info.param.width)) + "x"
                                    + std::to_string(int(info.param.height));
                         });
