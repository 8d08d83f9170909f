/*
 * Checks how DBManager turns rows of the progress database into records and writes them back. Each
 * test runs on its own copy of the packaged database: it prepares rows with execute(), calls
 * DBManager, and then reads the file directly with queryInt() and queryText(). Reading past
 * DBManager matters because a save that fails is held in memory and shown to later fetches, so a
 * fetch alone does not prove what was stored. Many expected numbers and names are those of the
 * packaged rows and change with that file.
 */
#include <gtest/gtest.h>

#include "DatabaseTest.h"
#include "db/DBManager.h"
#include "db/ProgressSchema.h"
#include "shell/SaveState.h"

class DBManagerTest : public DatabaseTest {
protected:
    // The base SetUp has to come first: it makes the copy and registers its path, and initialize()
    // must find that copy rather than some other file.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        DBManager::initialize();
    }
};

TEST_F(DBManagerTest, SkillRecordReadsEveryColumnByName)
{
    // Every column gets a value of its own, so two columns read into each other's fields cannot go
    // unnoticed.
    execute("update tbl_skills set ts_name = 'n', ts_description = 'd', ts_sprite_name = 's',"
            " ts_value = 101, ts_limit_value = 102, ts_step_value = 103, ts_coins = 104,"
            " ts_level = 105, ts_level_limit = 106, ts_depend_id = 107, ts_depend_level = 108"
            " where ts_id = 5");
    std::optional<DBSkill> skill = DBManager::fetchSkillById(SkillStrikeRadius);
    // Stops the test here, since the checks below dereference the optional.
    ASSERT_NE(skill, std::nullopt);
    EXPECT_EQ(skill->getId(), 5);
    EXPECT_EQ(skill->getName(), "n");
    EXPECT_EQ(skill->getDescription(), "d");
    EXPECT_EQ(skill->getSpriteName(), "s");
    EXPECT_EQ(skill->getValue(), 101);
    EXPECT_EQ(skill->getLimitValue(), 102);
    EXPECT_EQ(skill->getStepValue(), 103);
    EXPECT_EQ(skill->getCoins(), 104);
    EXPECT_EQ(skill->getLevel(), 105);
    EXPECT_EQ(skill->getLevelLimit(), 106);
    EXPECT_EQ(skill->getDependId(), 107);
    EXPECT_EQ(skill->getDependLevel(), 108);
}

TEST_F(DBManagerTest, TurretRecordReadsEveryColumnByName)
{
    // The numbers run from 201 to 211 to tell the columns apart, except tt_equipped, which stays 1
    // because the fetch below looks for the equipped turret.
    execute("update tbl_turrets set tt_name = 'n', tt_description = 'd', tt_count_frames = 201,"
            " tt_anchor_point = 202, tt_delay = 203, tt_turret_width = 204,"
            " tt_turret_height = 205, tt_bullet_width = 206, tt_bullet_height = 207,"
            " tt_active = 208, tt_equipped = 1, tt_ability_factor = 210, tt_coins = 211"
            " where tt_id = 0");
    std::optional<DBTurret> turret = DBManager::fetchEquippedTurretItem();
    ASSERT_NE(turret, std::nullopt);
    EXPECT_EQ(turret->getId(), 0);
    EXPECT_EQ(turret->getName(), "n");
    EXPECT_EQ(turret->getDescription(), "d");
    EXPECT_EQ(turret->getCountFrames(), 201);
    EXPECT_EQ(turret->getAnchorPoint(), 202);
    EXPECT_EQ(turret->getDelay(), 203);
    EXPECT_EQ(turret->getTurretWidth(), 204);
    EXPECT_EQ(turret->getTurreHeight(), 205);
    EXPECT_EQ(turret->getBulletWidth(), 206);
    EXPECT_EQ(turret->getBulletHeight(), 207);
    EXPECT_EQ(turret->getActive(), 208);
    EXPECT_EQ(turret->getEquipped(), 1);
    EXPECT_EQ(turret->getAbilityFactor(), 210);
    EXPECT_EQ(turret->getCoins(), 211);
}

TEST_F(DBManagerTest, MissingRowsGiveNullOrEmpty)
{
    // The packaged skills have ids 0 to 12, so 99 matches no row. The cast lets a number outside
    // the named skills through.
    EXPECT_EQ(DBManager::fetchSkillById(static_cast<DBSkillId>(99)), std::nullopt);
    // No packaged skill depends on this one; a list query answers that with an empty list.
    EXPECT_TRUE(DBManager::fetchSkillItemsByDependId(SkillShieldTime).empty());

    // The flags are cleared while the rows still exist, so the null result comes from nothing
    // being equipped and not from an empty table.
    execute("update tbl_turrets set tt_equipped = 0");
    EXPECT_EQ(DBManager::fetchEquippedTurretItem(), std::nullopt);

    execute("delete from tbl_turrets");
    EXPECT_TRUE(DBManager::fetchTurretItems().empty());

    execute("delete from tbl_status");
    // An empty status table gives no record at all, which differs from a record full of zeroes.
    EXPECT_EQ(DBManager::fetchStatus(), std::nullopt);
}

TEST_F(DBManagerTest, TwoEquippedTurretsGiveTheDatabasesFirst)
{
    execute("update tbl_turrets set tt_equipped = 0");
    // The ids are named as 3, then 1, yet the fetch gives 1: the order of the rows decides, not
    // the order in this statement. Two equipped rows are not treated as an error.
    execute("update tbl_turrets set tt_equipped = 1 where tt_id in (3, 1)");
    std::optional<DBTurret> turret = DBManager::fetchEquippedTurretItem();
    ASSERT_NE(turret, std::nullopt);
    EXPECT_EQ(turret->getId(), 1);
}

TEST_F(DBManagerTest, ListsComeInDatabaseOrderAndTurretsByRisingId)
{
    const auto skills = DBManager::fetchSkillItems();
    // Has to be an ASSERT, because the loop below indexes the list up to 12.
    ASSERT_EQ(skills.size(), 13u);
    for (int id = 0; id < 13; ++id) EXPECT_EQ(skills[id].getId(), id);

    const auto turrets = DBManager::fetchTurretItems();
    ASSERT_EQ(turrets.size(), 6u);
    for (int id = 0; id < 6; ++id) EXPECT_EQ(turrets[id].getId(), id);
}

TEST_F(DBManagerTest, SaveSkillStoresOnlyValueCoinsAndLevel)
{
    std::optional<DBSkill> skill = DBManager::fetchSkillById(SkillTurretDamage);
    ASSERT_NE(skill, std::nullopt);
    // Remembered before the setter changes the record, to compare with the stored column
    // afterwards.
    const int limit = skill->getLimitValue();
    skill->setValue(30);
    skill->setCoins(100);
    skill->setLevel(1);
    skill->setName("renamed");
    skill->setDescription("redescribed");
    skill->setSpriteName("other.png");
    skill->setLimitValue(limit + 1000);
    // 77 marks the four columns that must not be written, so one count over all of them finds a
    // leak. This relies on no packaged skill holding 77 in any of them.
    skill->setStepValue(77);
    skill->setLevelLimit(77);
    skill->setDependId(77);
    skill->setDependLevel(77);
    DBManager::saveSkill(*skill);

    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 1"), 30);
    EXPECT_EQ(queryInt("select ts_coins from tbl_skills where ts_id = 1"), 100);
    EXPECT_EQ(queryInt("select ts_level from tbl_skills where ts_id = 1"), 1);
    EXPECT_EQ(queryText("select ts_name from tbl_skills where ts_id = 1"), "Turret Damage");
    EXPECT_EQ(queryText("select ts_sprite_name from tbl_skills where ts_id = 1"),
              "skill_turret_damage.png");
    EXPECT_EQ(queryInt("select ts_limit_value from tbl_skills where ts_id = 1"), limit);
    EXPECT_EQ(queryInt("select count(*) from tbl_skills where 77 in (ts_step_value, ts_level_limit,"
                       " ts_depend_id, ts_depend_level)"),
              0);
    // Exactly one row holds 30, so the update was limited to the saved skill's id.
    EXPECT_EQ(queryInt("select count(*) from tbl_skills where ts_value = 30"), 1);
}

TEST_F(DBManagerTest, SaveTurretStoresOnlyActiveAndEquipped)
{
    // The list comes by rising id from 0, so position 2 holds the turret with id 2, the row
    // queried below.
    DBTurret turret = DBManager::fetchTurretItems().at(2);
    turret.setActive(1);
    turret.setEquipped(1);
    turret.setCoins(1);
    turret.setAbilityFactor(99);
    turret.setDelay(1);
    turret.setName("renamed");
    DBManager::saveTurretItem(turret);

    // Both flags were set to 1, so the sum is 2 only if both were stored.
    EXPECT_EQ(queryInt("select tt_active + tt_equipped from tbl_turrets where tt_id = 2"), 2);
    // The record now says 1, but the packaged price of 5000 is still in the file.
    EXPECT_EQ(queryInt("select tt_coins from tbl_turrets where tt_id = 2"), 5000);
    EXPECT_EQ(queryInt("select tt_ability_factor from tbl_turrets where tt_id = 2"), 3);
    EXPECT_EQ(queryInt("select tt_delay from tbl_turrets where tt_id = 2"), 22);
    EXPECT_EQ(queryText("select tt_name from tbl_turrets where tt_id = 2"), "Steel Arbalest");
    // Turret 0 is equipped in the packaged file and stays so: saving a turret does not unequip
    // another. A caller that switches turrets has to save both.
    EXPECT_EQ(queryInt("select count(*) from tbl_turrets where tt_equipped = 1"), 2);
}

TEST_F(DBManagerTest, SaveStatusWritesAllThreeColumnsOfEveryRow)
{
    // A second row, so that a save touching one row alone would be counted as 1 below, not 2.
    execute("insert into tbl_status values (9, 9, 9)");
    DBStatus status;
    status.setVersion(3);
    status.setLevel(12);
    status.setCoins(3456);
    DBManager::saveStatus(status);
    EXPECT_EQ(queryInt("select count(*) from tbl_status where ts_version = 3 and ts_level = 12"
                       " and ts_coins = 3456"),
              2);

    // Either of the two rows may answer, since the save has made them equal.
    std::optional<DBStatus> read = DBManager::fetchStatus();
    ASSERT_NE(read, std::nullopt);
    EXPECT_EQ(read->getLevel(), 12);
    EXPECT_EQ(read->getCoins(), 3456);
}

TEST_F(DBManagerTest, RecordsAreIndependentSnapshots)
{
    std::optional<DBSkill> first = DBManager::fetchSkillById(SkillWall);
    const std::optional<DBSkill> second = DBManager::fetchSkillById(SkillWall);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);
    first->setValue(1);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(second->getValue(), 400);
    // Changing a fetched record reaches neither the other copy nor a later fetch; that takes a
    // save.
    EXPECT_EQ(DBManager::fetchSkillById(SkillWall)->getValue(), 400);
}

// A row that fails while it is stepped: the view raises an integer overflow for skill 2.
TEST_F(DBManagerTest, AFailedQueryReturnsWhatWasBuiltAndRollsBack)
{
    // The rows move to skills_data and a view takes over the old name, so DBManager's queries meet
    // the failing row while the test can still read the real rows directly.
    execute("alter table tbl_skills rename to skills_data");
    execute("create view tbl_skills as select ts_id, ts_name, ts_description, ts_sprite_name,"
            " case when ts_id = 2 then abs(-9223372036854775807 - 1) else ts_value end as ts_value,"
            " ts_limit_value, ts_step_value, ts_coins, ts_level, ts_level_limit, ts_depend_id,"
            " ts_depend_level from skills_data");

    const auto skills = DBManager::fetchSkillItems();
    // Skills 0 and 1 were built before the step to skill 2 failed, and they are kept.
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[1].getId(), 1);
    // Fetched alone, skill 2 fails on its first step, so there is no record to return. Skill 1
    // does not touch the failing expression and still loads.
    EXPECT_EQ(DBManager::fetchSkillById(SkillTurretSpeed), std::nullopt);
    EXPECT_NE(DBManager::fetchSkillById(SkillTurretDamage), std::nullopt);

    // A failed save changes nothing in the file and leaves no transaction open behind it; it
    // is kept, shown to every read, and written with the next save that gets through.
    std::optional<DBSkill> wall = DBManager::fetchSkillById(SkillWall);
    // SQLite refuses to update a view that has no trigger for it, so this save is bound to fail.
    wall->setValue(1);
    DBManager::saveSkill(*wall);
    EXPECT_EQ(queryInt("select ts_value from skills_data where ts_id = 0"), 400);
    EXPECT_TRUE(SaveState::isFailing());
    std::optional<DBStatus> status = DBManager::fetchStatus();
    status->setCoins(77);
    // The status table itself is intact and would take this write on its own. The 0 read below
    // shows that it waits for the failed skill instead of overtaking it.
    DBManager::saveStatus(*status);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 0);  // held back with the skill
    EXPECT_EQ(DBManager::fetchStatus()->getCoins(), 77);
    // The view still delivers 400 for the wall; the 1 comes from the save being held back.
    EXPECT_EQ(DBManager::fetchSkillById(SkillWall)->getValue(), 1);

    // The view goes first, because the table cannot take back a name still in use.
    execute("drop view tbl_skills");
    execute("alter table skills_data rename to tbl_skills");
    // Returns true once the held saves are written, here the skill and the status together, as the
    // two queries below confirm.
    EXPECT_TRUE(DBManager::retryFailedSaves());
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), 77);
    EXPECT_EQ(queryInt("select ts_value from tbl_skills where ts_id = 0"), 1);
    EXPECT_FALSE(SaveState::isFailing());
}

TEST_F(DBManagerTest, AStatusRecordFailingPartWayKeepsTheFieldsRead)
{
    // A level other than zero shows that the field was really read and is not just the default of
    // a new record.
    execute("update tbl_status set ts_level = 8");
    // With the column gone its read fails, and coins keeps the 0 of a new record, while version
    // and level hold what was read.
    execute("alter table tbl_status drop column ts_coins");
    std::optional<DBStatus> status = DBManager::fetchStatus();
    ASSERT_NE(status, std::nullopt);
    EXPECT_EQ(status->getVersion(), ProgressSchema::currentVersion());
    EXPECT_EQ(status->getLevel(), 8);
    EXPECT_EQ(status->getCoins(), 0);
}

// Compiled queries are kept for reuse; many different texts must keep answering correctly
// while older compilations make room.
TEST_F(DBManagerTest, ManyDifferentQueriesKeepTheirAnswers)
{
    // The same 100 ids are asked for three times, so later rounds return to queries whose compiled
    // form may have been dropped meanwhile. Ids 13 to 99 have no row and must not show the row of
    // an earlier query.
    for (int round = 0; round < 3; ++round) {
        for (int id = 0; id < 100; ++id) {
            std::optional<DBSkill> skill = DBManager::fetchSkillById(static_cast<DBSkillId>(id));
            if (id < 13) {
                ASSERT_NE(skill, std::nullopt) << id;
                EXPECT_EQ(skill->getId(), id);
            } else {
                EXPECT_EQ(skill, std::nullopt) << id;
            }
        }
    }
    EXPECT_EQ(DBManager::fetchEquippedTurretItem()->getId(), 0);
}

TEST_F(DBManagerTest, APurchaseStoresCoinsAndItemTogetherOrNeither)
{
    std::optional<DBStatus> status = DBManager::fetchStatus();
    const int coins = status->getCoins();
    std::optional<DBSkill> skill = DBManager::fetchSkillById(SkillWall);
    ASSERT_NE(skill, std::nullopt);
    // The list rises by id, so the last entry is the turret with the highest id.
    DBTurret turret = DBManager::fetchTurretItems().back();

    // A skill row that refuses the update: the coins must stay where they were.
    execute("create trigger refuse before update on tbl_skills"
            " begin select raise(abort, 'refused'); end");
    // The packaged coins are 0, so this asks for -10. That does for the test, since the number is
    // stored as given.
    status->setCoins(coins - 10);
    skill->setLevel(skill->getLevel() + 1);
    DBManager::savePurchase(*status, *skill);
    // The trigger aborts the skill's update, and the coins written in the same purchase are undone
    // with it.
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), coins);

    execute("drop trigger refuse");
    // The records carry final amounts, not differences, so saving the same purchase again ends at
    // coins - 10 and not at coins - 20.
    DBManager::savePurchase(*status, *skill);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), coins - 10);
    EXPECT_EQ(queryInt("select ts_level from tbl_skills where ts_id = 0"), skill->getLevel());

    status->setCoins(coins - 20);
    turret.setActive(1);
    // The overload for turrets writes the coins and the turret's row in the same way.
    DBManager::savePurchase(*status, turret);
    EXPECT_EQ(queryInt("select ts_coins from tbl_status"), coins - 20);
    EXPECT_EQ(queryInt("select tt_active from tbl_turrets where tt_id = " +
                       std::to_string(turret.getId())),
              1);
}
