/*
 * Checks the content shipped with the game at two moments: the packaged database as it lies in the
 * installation, and a private copy after DBManager::initialize has run the packaged scripts on it.
 * The plain tests read the packaged file and the script texts directly, without starting the
 * game's database layer. The PackagedContent test queries an unmigrated copy through the fixture's
 * own connections. The MigratedContent tests migrate in SetUp and then read mainly through
 * DBManager, so they see the rows as the game does.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DatabaseTest.h"
#include "db/DBManager.h"
#include "db/ProgressSchema.h"

namespace {

// The index is the skill id, so the order here must follow the ids in tbl_skills.
const char* const kSpriteNames[13] = {
    "skill_wall.png",          "skill_turret_damage.png", "skill_turret_speed.png",
    "skill_magic_energy.png",  "skill_magic_refill.png",  "skill_strike_radius.png",
    "skill_strike_delay.png",  "skill_strike_damage.png", "skill_stop_radius.png",
    "skill_stop_delay.png",    "skill_stop_time.png",     "skill_shield_delay.png",
    "skill_shield_time.png"};

// Counts the steps from the current value to the limit: value 100, limit 300 and step 50 give 4.
// The division drops a remainder, and the step must not be zero. The result is the whole upgrade
// path only while the skill is still at level 0, as it is after a fresh migration.
int upgradesOf(const DBSkill& skill)
{
    return (skill.getLimitValue() - skill.getValue()) / skill.getStepValue();
}

// Walks the tree as the skills scene draws it: only a node with 1 or 3 dependants goes on.
void walkTree(int id, std::vector<int>& reached, std::vector<int>& deadEnds)
{
    // Recorded before its dependants are looked at, so a dead end still counts as reached; only
    // what hangs below it will be missing.
    reached.push_back(id);
    const auto dependants = DBManager::fetchSkillItemsByDependId(static_cast<DBSkillId>(id));
    // No dependants is a normal leaf and ends the branch quietly. Two, or more than three, is
    // reported, because the skills below would not be drawn.
    if (dependants.size() != 1 && dependants.size() != 3) {
        if (!dependants.empty()) deadEnds.push_back(id);
        return;
    }
    // No list of visited nodes is needed: a skill names a single parent, so a walk that begins at
    // a root cannot come back to a node.
    for (const DBSkill& skill : dependants) walkTree(skill.getId(), reached, deadEnds);
}

// Gives an empty string when the script cannot be opened, so callers must check for that before
// trusting the text.
std::string scriptText(int n)
{
    std::ifstream in(std::string(STONEWATCH_RESOURCES_DIR) + "/db/update_" + std::to_string(n) + ".sql");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(PackagedDatabase, PassesTheIntegrityCheck)
{
    sqlite3* db = nullptr;
    // Opened read-only because this is the packaged file itself, not a copy.
    ASSERT_EQ(sqlite3_open_v2(DatabaseTest::packagedDatabase().c_str(), &db, SQLITE_OPEN_READONLY,
                              nullptr),
              SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    // A sound file yields the single row "ok"; otherwise the rows describe the damage, and the
    // first of them shows up in the failure message.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

// The game runs each piece between semicolons as one statement: every piece must be whole,
// and nothing may follow the last semicolon but blanks (it would be dropped unseen).
TEST(PackagedDatabase, ScriptsSplitIntoWholeStatements)
{
    // Bound to the current version, so raising it without adding its script fails here.
    for (int n = 1; n <= ProgressSchema::currentVersion(); ++n) {
        const std::string text = scriptText(n);
        ASSERT_FALSE(text.empty()) << "update_" << n << ".sql";
        std::size_t start = 0;
        // Cuts at every semicolon, even one inside a quote or a comment, just as the migration
        // does.
        for (std::size_t end = text.find(';'); end != std::string::npos;
             end = text.find(';', start)) {
            // sqlite3_complete wants the closing semicolon that the cut removed. A statement
            // holding 'x;y' would give a piece ending in 'x; with the quote still open, which is
            // not complete.
            const std::string piece = text.substr(start, end - start) + ";";
            EXPECT_TRUE(sqlite3_complete(piece.c_str())) << "update_" << n << ".sql: " << piece;
            start = end + 1;
        }
        // After a final semicolon only blanks may remain. In a script without any semicolon start
        // is still 0, so its whole text counts as unclosed.
        EXPECT_EQ(text.find_first_not_of(" \t\r\n", start), std::string::npos)
            << "update_" << n << ".sql ends with an unclosed statement";
    }
}

class PackagedContent : public DatabaseTest {};

TEST_F(PackagedContent, ShipsAtVersionZeroOnStageOneWithTheFirstTurretEquipped)
{
    EXPECT_EQ(version(), 0);
    EXPECT_EQ(queryInt("select ts_level from tbl_status"), 1);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 0);
    EXPECT_EQ(queryInt("select count(*) from tbl_status"), 1);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets"), 4);
    // Finds turret 0 both bought and equipped; the next query, counting rows with either flag set,
    // proves that no other turret has one.
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_active = 1 and tt_equipped = 1"
                       " and tt_id = 0"),
              1);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_active + tt_equipped > 0"), 1);
    EXPECT_EQ(queryInt("select tt_coins from tbl_turrets where tt_id = 0"), 0);
}

// The base SetUp must run first: it makes the copy and names it to the game, and initialize then
// migrates that copy.
class MigratedContent : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        DBManager::initialize();
    }
};

TEST_F(MigratedContent, EveryTurretHasTheSharedPictureSizesAndItsOwnNumbers)
{
    const auto turrets = DBManager::fetchTurretItems();
    ASSERT_EQ(turrets.size(), 6u);
    // Sets drop duplicates, so six entries at the end mean six different numbers. For the delays
    // this is the only comparison between turrets, as they need not rise or fall with the price.
    std::set<int> factors, delays, prices;
    for (std::size_t i = 0; i < turrets.size(); ++i) {
        const DBTurret& t = turrets[i];
        SCOPED_TRACE(t.getName());
        // Ids run from 0 without gaps and the rows come in id order, which the comparison with the
        // previous turret below relies on.
        EXPECT_EQ(t.getId(), static_cast<int>(i));
        EXPECT_EQ(t.getCountFrames(), 4);
        EXPECT_EQ(t.getTurretWidth(), 80);
        EXPECT_EQ(t.getTurreHeight(), 40);
        EXPECT_EQ(t.getBulletWidth(), 16);
        EXPECT_EQ(t.getBulletHeight(), 8);
        EXPECT_EQ(t.getAnchorPoint(), 25);
        EXPECT_GE(t.getDelay(), 10);
        EXPECT_LE(t.getDelay(), 60);
        EXPECT_GE(t.getAbilityFactor(), 1);
        EXPECT_FALSE(t.getName().empty());
        EXPECT_FALSE(t.getDescription().empty());
        factors.insert(t.getAbilityFactor());
        delays.insert(t.getDelay());
        prices.insert(t.getCoins());
        if (i > 0) {
            EXPECT_GT(t.getCoins(), turrets[i - 1].getCoins()) << "a stronger turret costs more";
            EXPECT_GT(t.getAbilityFactor(), turrets[i - 1].getAbilityFactor());
        }
    }
    EXPECT_EQ(factors.size(), 6u);
    EXPECT_EQ(delays.size(), 6u);
    EXPECT_EQ(prices.size(), 6u);
    std::optional<DBTurret> equipped = DBManager::fetchEquippedTurretItem();
    ASSERT_NE(equipped, std::nullopt);
    EXPECT_EQ(equipped->getId(), 0);
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_equipped = 1"), 1);
}

TEST_F(MigratedContent, EverySkillCanBeReachedFromTheTwoRoots)
{
    std::vector<int> reached, deadEnds;
    walkTree(SkillWall, reached, deadEnds);
    walkTree(SkillMagicEnergy, reached, deadEnds);
    EXPECT_TRUE(deadEnds.empty()) << "a skill with neither 1 nor 3 dependants hides them";
    std::sort(reached.begin(), reached.end());
    // Compared as a sorted list rather than a set, so a skill reached twice fails as well as one
    // never reached.
    const std::vector<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(reached, all);
    // A negative depend id marks a root, a skill that waits for no other.
    EXPECT_LT(DBManager::fetchSkillById(SkillWall)->getDependId(), 0);
    EXPECT_LT(DBManager::fetchSkillById(SkillMagicEnergy)->getDependId(), 0);
}

TEST_F(MigratedContent, EverySkillHasItsPictureAndAWholeNumberOfUpgrades)
{
    const auto skills = DBManager::fetchSkillItems();
    ASSERT_EQ(skills.size(), 13u);
    for (int id = 0; id < 13; ++id) {
        // Indexing by id is within bounds because of the size assertion above; the id check below
        // confirms that row and id agree.
        const DBSkill& skill = skills[id];
        SCOPED_TRACE(skill.getName());
        EXPECT_EQ(skill.getId(), id);
        EXPECT_EQ(skill.getSpriteName(), kSpriteNames[id]);
        EXPECT_FALSE(skill.getName().empty());
        EXPECT_FALSE(skill.getDescription().empty());
        EXPECT_EQ(skill.getLevel(), 0);
        EXPECT_GT(skill.getCoins(), 0);
        // Must stop the test when it fails, since the remainder and upgradesOf both divide by the
        // step.
        ASSERT_GT(skill.getStepValue(), 0);
        EXPECT_EQ((skill.getLimitValue() - skill.getValue()) % skill.getStepValue(), 0)
            << "the last upgrade would stop short of the limit";
        EXPECT_GE(upgradesOf(skill), 3);
    }
}

// A gate opens when the skill it depends on reaches the depend level: that level must exist.
TEST_F(MigratedContent, EveryGateCanOpen)
{
    for (const DBSkill& skill : DBManager::fetchSkillItems()) {
        // Roots have no gate, and their negative id must not be looked up as a parent.
        if (skill.getDependId() < 0) continue;
        SCOPED_TRACE(skill.getName());
        const std::optional<DBSkill> parent = DBManager::fetchSkillById(static_cast<DBSkillId>(skill.getDependId()));
        ASSERT_NE(parent, std::nullopt);
        // With 4 upgrades the parent can open a gate at level 4 but never one at level 5.
        EXPECT_LE(skill.getDependLevel(), upgradesOf(*parent));
        EXPECT_LE(skill.getLevelLimit(), upgradesOf(skill));
    }
}

// Times derived through limitValue stay positive over the whole upgrade path.
TEST_F(MigratedContent, DerivedTimesStayPositive)
{
    for (DBSkillId id : {SkillTurretSpeed, SkillMagicRefill, SkillStrikeDelay, SkillStopDelay,
                         SkillShieldDelay}) {
        std::optional<DBSkill> skill = DBManager::fetchSkillById(id);
        ASSERT_NE(skill, std::nullopt);
        SCOPED_TRACE(skill->getName());
        // Moves only this local copy to the end of its upgrade path; nothing is saved, and the
        // check is made at that end point.
        skill->setValue(skill->getLimitValue());
        EXPECT_GT(DBManager::limitValue(*skill, 0.4f), 0.0f);
    }
}
