#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/DBSkill.h"
#include "db/DBSkillId.h"
#include "db/DBStatus.h"
#include "db/DBTurret.h"
#include "engine/core/Ref.h"

class SqlStatement;

/// The progress database: opened once at start, migrated by the packaged scripts
/// "db/update_1.sql", "db/update_2.sql" and on, then one transaction per operation. Records are
/// fresh autoreleased snapshots; nothing is cached. A failed operation is rolled back,
/// reported on standard error, and returns what it had built (null, fewer records, nothing).
class DBManager {
public:
    /// Opens the file the host names and brings it to the latest version. Throws `StartupError`
    /// (exit code kBadData) when the file cannot be used; the file is then left untouched.
    static void initialize();

    /// The status row, or null; after a failure part-way, the fields read so far.
    static DBStatus* fetchStatus();
    /// Writes version, level and coins to every status row.
    static void saveStatus(DBStatus* status);

    static std::vector<engine::Ref<DBSkill>> fetchSkillItems();
    static DBSkill* fetchSkillById(DBSkillId id);
    /// The skills hanging from `id`, in the order the database returns them.
    static std::vector<engine::Ref<DBSkill>> fetchSkillItemsByDependId(DBSkillId id);
    /// Stores value, coins and level only.
    static void saveSkill(DBSkill* skill);

    /// Every turret, by rising id.
    static std::vector<engine::Ref<DBTurret>> fetchTurretItems();
    /// The database's first equipped turret, or null.
    static DBTurret* fetchEquippedTurretItem();
    /// Stores active and equipped only.
    static void saveTurretItem(DBTurret* turret);

    /// A purchase: the coins paid and the skill or turret bought in one transaction, so a
    /// failure can never take the coins without giving what they paid for.
    static void savePurchase(DBStatus* status, DBSkill* skill);
    static void savePurchase(DBStatus* status, DBTurret* turret);

    /// (limit value - value + step value) * x * 0.01: a skill turned into a time or factor.
    static float limitValue(DBSkill* skill, float x);
    /// The schema version the migration scripts bring a file to: the number of scripts.
    static int latestVersion();

private:
    static void openChecked(const std::string& path);
    static bool runMigration(const std::string& name, DBStatus* status);
    static std::string statusUpdateSql(int version, int level, int coins);
    static void runUpdate(const std::string& sql);
    static void runUpdates(const std::string& first, const std::string& second);
    static std::string skillUpdateSql(DBSkill* skill);
    static std::string turretUpdateSql(DBTurret* turret);

    /// The one connection of the game, open for the life of the process.
    static std::unique_ptr<SqlStatement> mStmt;
};
