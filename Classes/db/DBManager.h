#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/DBSkill.h"
#include "db/DBSkillId.h"
#include "db/DBStatus.h"
#include "db/DBTurret.h"
#include "db/StageRecord.h"

class SqlStatement;

/// The progress database: opened once at start, migrated by the packaged scripts of
/// `ProgressSchema` and checked against its description, then one transaction per operation.
/// Records are fresh snapshots, returned by value. A failed read is rolled back, reported on
/// standard error, and returns what it had built (none, fewer records). A failed save is
/// reported to `SaveState`, kept, laid over every later read and tried again with the next
/// save, so the game goes on with the progress the player made.
class DBManager {
public:
    /// Opens the file the host names, migrates it and checks it, all in one transaction that is
    /// committed only when the file passes. Throws `StartupError` when the file cannot be used
    /// (`ExitStatus::kDamagedProgress`, or `kBadInput` for a missing migration script); the
    /// file is then left untouched.
    static void initialize();
    /// Closes the database; the game's last call on it.
    static void shutdown();
    /// The same check on a copy of the packaged database, before it is installed: "" or the
    /// problem. Nothing of the copy is changed.
    static std::string checkPackagedCopy(const std::string& path);
    /// Tries the saves that failed once more (at the end of a run); true when none is left.
    static bool retryFailedSaves();

    /// The status row, or none; after a failure part-way, the fields read so far.
    static std::optional<DBStatus> fetchStatus();
    /// Writes version, level and coins to every status row.
    static void saveStatus(const DBStatus& status);

    static std::vector<DBSkill> fetchSkillItems();
    static std::optional<DBSkill> fetchSkillById(DBSkillId id);
    /// The skills hanging from `id`, in the order the database returns them.
    static std::vector<DBSkill> fetchSkillItemsByDependId(DBSkillId id);
    /// Stores value, coins and level only.
    static void saveSkill(const DBSkill& skill);

    /// Every turret, by rising id.
    static std::vector<DBTurret> fetchTurretItems();
    /// The database's first equipped turret, or none.
    static std::optional<DBTurret> fetchEquippedTurretItem();
    /// Stores active and equipped only.
    static void saveTurretItem(const DBTurret& turret);
    /// Equips `turret` and takes the mark off every other in one transaction: a stop between
    /// two saves would leave a file with none equipped, which the next start refuses.
    static void saveEquipped(const DBTurret& turret);

    /// A purchase: the coins paid and the skill or turret bought in one transaction, so a
    /// failure can never take the coins without giving what they paid for.
    static void savePurchase(const DBStatus& status, const DBSkill& skill);
    static void savePurchase(const DBStatus& status, const DBTurret& turret);

    /// Every local record, by kind, then stage.
    static std::vector<StageRecord> fetchStageRecords();
    /// Writes the records in one transaction, each replacing the one of its kind and stage;
    /// false (reported) when the file refused them.
    static bool saveStageRecords(const std::vector<StageRecord>& records);

    /// (limit value - value + step value) * x * 0.01: a skill turned into a time or factor.
    static float limitValue(const DBSkill& skill, float x);

private:
    /// The open file, migrated inside a transaction left open; throws `StartupError` with the
    /// problem alone (no path) when the file cannot be used.
    static std::unique_ptr<SqlStatement> openMigrated(const std::string& path);
    static void runMigrations(SqlStatement& statement);
    /// Writes every kept save in one transaction; false (and kept) on a failure.
    static bool savePending();

    /// The one connection of the game, open for the life of the process.
    static std::unique_ptr<SqlStatement> mStmt;
};
