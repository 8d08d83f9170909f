/*
 * Keeps the player's progress in an SQL database and the newest unsaved values in memory. Opening
 * brings the file up to date and checks it in one transaction, so a file that fails is left as it
 * was. A save first puts its values in the pending set and then tries to write that whole set;
 * after a failure they stay there for the next save or retry. Reads lay the pending values over
 * the rows, so the game sees its latest progress even when the file lacks it. Stage records bypass
 * the pending set and report failure to the caller.
 */
#include "db/DBManager.h"

#include <cinttypes>
#include <cstdio>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "db/ProgressSchema.h"
#include "db/SqlError.h"
#include "db/SqlStatement.h"
#include "engine/services/FileUtils.h"
#include "shell/DBUtility.h"
#include "shell/SaveState.h"
#include "shell/StartupError.h"

// Null before initialize, after shutdown and after a failed initialize; queries then report "not
// open" and return nothing, while saves stay pending.
std::unique_ptr<SqlStatement> DBManager::mStmt;

namespace {

constexpr const char* kStatusTable = "tbl_status";
constexpr const char* kSkillsTable = "tbl_skills";
constexpr const char* kTurretsTable = "tbl_turrets";
// How SaveState knows this store.
constexpr const char* kStore = "progress database";

template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    // Text beyond 255 characters is cut off, so a pattern and its arguments have to fit in that.
    // Strings must be passed as C strings, since the arguments go straight to snprintf.
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

void reportFailure(std::string_view what, std::string_view why)
{
    // A string_view need not end in a zero, so the lengths are passed along with the text.
    std::fprintf(stderr, "stonewatch: progress database: %.*s: %.*s\n",
                 static_cast<int>(what.size()), what.data(), static_cast<int>(why.size()),
                 why.data());
}

/// Runs `body` in one transaction. On a database error: finishes the query, rolls back,
/// reports, and returns the error; whatever `body` built so far stays with the caller.
/// "" on success.
template <typename Body>
std::string inTransaction(SqlStatement* statement, std::string_view what, Body&& body)
{
    if (!statement) {
        reportFailure(what, "not open");
        return "not open";
    }
    try {
        statement->beginTransaction();
        body(*statement);
        statement->commitTransaction();
        return "";
    } catch (const SqlError& error) {
        // The query is finished before the rollback, so that no half-read rows are left open on
        // the statement that later calls share.
        statement->freeQuery();
        statement->rollbackTransaction();
        reportFailure(what, error.what());
        return error.what();
    }
}

/// The fields a save writes, kept while the save has not reached the file.
struct StatusValues {
    int version;
    std::int64_t level;
    std::int64_t coins;
};
// Just the columns that play changes; names, limits and steps are not written back.
struct SkillValues {
    std::int64_t value;
    std::int64_t coins;
    int level;
};
struct TurretValues {
    int active;
    int equipped;
};

// Keyed by id, so a later save of the same skill or turret replaces the earlier one: after two
// failed saves of skill 3 one entry waits, with the newest values.
struct PendingSaves {
    std::optional<StatusValues> status;
    std::map<int, SkillValues> skills;
    std::map<int, TurretValues> turrets;

    bool empty() const { return !status && skills.empty() && turrets.empty(); }
};

// One set for the whole program, created on first use and shared by the reads and the saves.
PendingSaves& pendingSaves()
{
    static PendingSaves pending;
    return pending;
}

// Has no where clause, because the status table is treated as a single row.
std::string statusUpdateSql(const StatusValues& values)
{
    return format("update %s set ts_version = %d, ts_level = %" PRId64 ", ts_coins = %" PRId64, kStatusTable,
                  values.version, values.level, values.coins);
}

// An id without a row updates nothing and raises no error. PRId64 keeps the format right for
// std::int64_t on every platform.
std::string skillUpdateSql(int id, const SkillValues& values)
{
    return format("update %s set ts_value = %" PRId64 ", ts_coins = %" PRId64 ", ts_level = %d where ts_id = %d",
                  kSkillsTable, values.value, values.coins, values.level, id);
}

std::string turretUpdateSql(int id, const TurretValues& values)
{
    return format("update %s set tt_active = %d, tt_equipped = %d where tt_id = %d", kTurretsTable, values.active,
                  values.equipped, id);
}

void keep(const DBStatus& status)
{
    pendingSaves().status = StatusValues{status.getVersion(), status.getLevel(), status.getCoins()};
}

void keep(const DBSkill& skill)
{
    pendingSaves().skills[skill.getId()] = SkillValues{skill.getValue(), skill.getCoins(), skill.getLevel()};
}

void keep(const DBTurret& turret)
{
    pendingSaves().turrets[turret.getId()] = TurretValues{turret.getActive(), turret.getEquipped()};
}

void readStatus(const SqlStatement& row, DBStatus& status)
{
    status.setVersion(row.getColumnInt("ts_version"));
    status.setLevel(row.getColumnInt64("ts_level"));
    status.setCoins(row.getColumnInt64("ts_coins"));
    // A pending save is newer than the row, so its values win. Without this a failed save would
    // make coins jump back to the old amount on the next read.
    if (const std::optional<StatusValues>& kept = pendingSaves().status) {
        status.setVersion(kept->version);
        status.setLevel(kept->level);
        status.setCoins(kept->coins);
    }
}

void readSkill(const SqlStatement& row, DBSkill& skill)
{
    skill.setId(row.getColumnInt("ts_id"));
    skill.setName(row.getColumnString("ts_name"));
    skill.setDescription(row.getColumnString("ts_description"));
    skill.setSpriteName(row.getColumnString("ts_sprite_name"));
    skill.setValue(row.getColumnInt64("ts_value"));
    skill.setLimitValue(row.getColumnInt64("ts_limit_value"));
    skill.setStepValue(row.getColumnInt64("ts_step_value"));
    skill.setCoins(row.getColumnInt64("ts_coins"));
    skill.setLevel(row.getColumnInt("ts_level"));
    skill.setLevelLimit(row.getColumnInt("ts_level_limit"));
    skill.setDependId(row.getColumnInt("ts_depend_id"));
    skill.setDependLevel(row.getColumnInt("ts_depend_level"));
    // The lookup needs the id, so it comes after the columns are read. The other fields stay as
    // the row has them.
    if (const auto kept = pendingSaves().skills.find(skill.getId()); kept != pendingSaves().skills.end()) {
        skill.setValue(kept->second.value);
        skill.setCoins(kept->second.coins);
        skill.setLevel(kept->second.level);
    }
}

void readTurret(const SqlStatement& row, DBTurret& turret)
{
    turret.setId(row.getColumnInt("tt_id"));
    turret.setName(row.getColumnString("tt_name"));
    turret.setDescription(row.getColumnString("tt_description"));
    turret.setCountFrames(row.getColumnInt("tt_count_frames"));
    turret.setAnchorPoint(row.getColumnInt("tt_anchor_point"));
    turret.setDelay(row.getColumnInt("tt_delay"));
    turret.setTurretWidth(row.getColumnInt("tt_turret_width"));
    turret.setTurreHeight(row.getColumnInt("tt_turret_height"));
    turret.setBulletWidth(row.getColumnInt("tt_bullet_width"));
    turret.setBulletHeight(row.getColumnInt("tt_bullet_height"));
    turret.setActive(row.getColumnInt("tt_active"));
    turret.setEquipped(row.getColumnInt("tt_equipped"));
    turret.setAbilityFactor(row.getColumnInt("tt_ability_factor"));
    turret.setCoins(row.getColumnInt64("tt_coins"));
    // Just the two flags can be pending for a turret; its price and sizes come from the row.
    if (const auto kept = pendingSaves().turrets.find(turret.getId()); kept != pendingSaves().turrets.end()) {
        turret.setActive(kept->second.active);
        turret.setEquipped(kept->second.equipped);
    }
}

/// Every row of the query; after a failure, the records completed before it.
template <typename Record>
std::vector<Record> fetchRecords(SqlStatement* statement, const std::string& sql,
                                 void (*read)(const SqlStatement&, Record&))
{
    // Lives outside the transaction's body, so the rows read before an error are still returned.
    std::vector<Record> records;
    inTransaction(statement, sql, [&](SqlStatement& query) {
        query.prepare(sql);
        while (query.fetchRow()) {
            // A fresh record for each row: one that fails part-way is never added, and no field
            // carries over from the row before.
            Record record;
            read(query, record);
            records.push_back(std::move(record));
        }
        // Ends the query before inTransaction commits.
        query.freeQuery();
    });
    return records;
}

/// The first row of the query, or none (also after a failure).
template <typename Record>
std::optional<Record> fetchRecord(SqlStatement* statement, const std::string& sql,
                                  void (*read)(const SqlStatement&, Record&))
{
    std::optional<Record> found;
    inTransaction(statement, sql, [&](SqlStatement& query) {
        query.prepare(sql);
        if (query.fetchRow()) {
            Record record;
            read(query, record);
            // Set once the whole row is read, so an error part-way gives none rather than a
            // half-filled record.
            found = std::move(record);
        }
        query.freeQuery();
    });
    return found;
}

/// The script's statements: the text split at every ";", the piece after the last one
/// dropped. Quotes and comments are not looked at, as the shipped scripts rely on.
std::vector<std::string> splitScript(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a;b;c" gives "a" and "b": the search restarts just past each ";" and stops when none is
    // left. A text without ";" gives no statements.
    for (std::size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string hostDatabasePath()
{
    std::string path = DBUtility::getDBFile();
    // An empty path stops the start before any file is opened, and counts as bad input from the
    // host rather than as damaged progress.
    if (path.empty()) {
        throw StartupError("progress database: the host names no database file (getDBFile)",
                           ExitStatus::kBadInput);
    }
    return path;
}

/// The version the file was left at, read before anything else so that a newer file is
/// recognised whatever else it holds.
int storedVersion(SqlStatement& statement)
{
    // typeof tells how the value is really stored; reading the column as a number would hide a
    // text or a null behind a conversion.
    statement.prepare(format("select typeof(ts_version), ts_version from %s", kStatusTable));
    if (!statement.fetchRow()) throw SqlError("tbl_status holds no row");
    const bool whole = statement.getColumnString(0) == "integer";
    const std::int64_t version = statement.getColumnInt64(1);
    statement.freeQuery();
    if (!whole) throw SqlError("tbl_status.ts_version is not a whole number");
    // Compared while still 64 bits wide: 4294967297 cut to an int would pass for version 1.
    if (version > ProgressSchema::currentVersion()) {
        throw StartupError(format("made by a newer version of Stonewatch (its version %" PRId64
                                  ", this one knows up to %d); nothing was changed",
                                  version, ProgressSchema::currentVersion()),
                           ExitStatus::kDamagedProgress);
    }
    return int(version);
}

/// The status row's level and coins exactly as stored (SQL literals), so that a migration
/// raising the version puts back whatever its script wrote there, without mending their type.
std::string storedProgressSql(SqlStatement& statement)
{
    // quote() keeps the stored type: the number 12 comes back as 12, the text 12 as '12', and a
    // null as NULL. The row is known to exist, since storedVersion has just read it in the same
    // transaction.
    statement.prepare(format("select quote(ts_level), quote(ts_coins) from %s", kStatusTable));
    statement.fetchRow();
    // Gives a piece of a set clause, such as "ts_level = 12, ts_coins = 300", which runMigrations
    // puts into its update.
    const std::string sql = "ts_level = " + statement.getColumnString(0) + ", ts_coins = " + statement.getColumnString(1);
    statement.freeQuery();
    return sql;
}

} // namespace

void DBManager::shutdown()
{
    mStmt.reset();
}

void DBManager::initialize()
{
    // The old statement goes first, so that a failure below leaves the store closed rather than
    // still on the previous file.
    mStmt.reset();
    // Values waiting for the previous file must not be written into this one.
    pendingSaves() = {};
    SaveState::reportSuccess(kStore);
    const std::string path = hostDatabasePath();
    try {
        std::unique_ptr<SqlStatement> statement = openMigrated(path);
        // openMigrated hands over an open transaction; this commit is what makes the migrations
        // permanent. The statement becomes the shared one after that, so a failed commit leaves
        // mStmt null.
        statement->commitTransaction();
        mStmt = std::move(statement);
    } catch (const StartupError& error) {
        // Adds the file's path to the message and keeps the exit code that the failing step chose.
        throw StartupError(path + ": " + error.what(), error.exitCode());
    } catch (const SqlError& error) {
        throw StartupError(path + ": not a usable progress database: " + error.what(), ExitStatus::kDamagedProgress);
    }
}

// Runs the same migrations and checks as a real start and then undoes them. Returns "" when the
// file would open, else the reason; the open store and the pending saves are not touched.
std::string DBManager::checkPackagedCopy(const std::string& path)
{
    try {
        openMigrated(path)->rollbackTransaction();
        return "";
    } catch (const std::exception& error) {
        return error.what();
    }
}

// The statement's destructor rolls back whatever a failure left open, so the file stays as
// it was on every way out but the caller's commit.
std::unique_ptr<SqlStatement> DBManager::openMigrated(const std::string& path)
{
    auto statement = std::make_unique<SqlStatement>(path);
    // Checked before the transaction, so that a read-only file is refused at the start and not at
    // the first save.
    if (statement->isReadOnly()) throw SqlError("the file cannot be written");
    statement->beginTransaction();
    runMigrations(*statement);
    // Checked after the migrations, so the file is measured against the current schema whatever
    // version it came from, and a failed check undoes the migrations too.
    if (const std::string problem = ProgressSchema::firstProblem(*statement); !problem.empty())
        throw StartupError("damaged progress file: " + problem, ExitStatus::kDamagedProgress);
    // The transaction is still open: the caller has to commit or roll back.
    return statement;
}

// The script at index n takes a file from version n to n + 1. With three scripts and a file at
// version 1, the scripts at 1 and 2 run and the file ends at 3; a file already at 3 returns early.
void DBManager::runMigrations(SqlStatement& statement)
{
    const std::vector<const char*>& scripts = ProgressSchema::migrations();
    const int from = storedVersion(statement);
    if (from < 0 || from >= int(scripts.size())) return;  // a negative version fails the check
    // Read once, before the first script, so that each step puts back the player's own values and
    // not those of an earlier script.
    const std::string progress = storedProgressSql(statement);
    for (int version = from; version < int(scripts.size()); ++version) {
        const std::string path = engine::FileUtils::fullPathForFilename(std::string("db/") + scripts[std::size_t(version)]);
        const std::optional<std::string> script = engine::FileUtils::readFile(path);
        // A script that cannot be read is the installation's problem, hence bad input; one that
        // fails on this file counts as damaged progress.
        if (!script) throw StartupError("the game's migration script " + path + " cannot be read", ExitStatus::kBadInput);
        try {
            for (const std::string& piece : splitScript(*script)) statement.sqlStatement(piece);
            // Runs after the script, so that it overrides whatever the script wrote to the row,
            // for example "ts_version = 2, ts_level = 12, ts_coins = 300".
            statement.sqlStatement(format("update %s set ts_version = %d, %s", kStatusTable, version + 1, progress.c_str()));
        } catch (const SqlError& error) {
            throw StartupError(path + " cannot bring it up to date: " + error.what(), ExitStatus::kDamagedProgress);
        }
    }
}

// Gives none when the store is not open or the table has no row; pending values alone do not make
// a status.
std::optional<DBStatus> DBManager::fetchStatus()
{
    std::optional<DBStatus> status;
    const std::string sql = format("select * from %s", kStatusTable);
    inTransaction(mStmt.get(), sql, [&](SqlStatement& query) {
        query.prepare(sql);
        if (query.fetchRow()) {
            // Created before its fields are read: a failure part-way returns what was read.
            status.emplace();
            readStatus(query, *status);
        }
        query.freeQuery();
    });
    return status;
}

// Writes everything that waits in one transaction, so either all of it reaches the file or none
// does. With nothing waiting it returns true without touching the database.
bool DBManager::savePending()
{
    PendingSaves& pending = pendingSaves();
    if (pending.empty()) return true;
    const std::string failure = inTransaction(mStmt.get(), "saving progress", [&](SqlStatement& statement) {
        if (pending.status) statement.sqlStatement(statusUpdateSql(*pending.status));
        for (const auto& [id, values] : pending.skills) statement.sqlStatement(skillUpdateSql(id, values));
        for (const auto& [id, values] : pending.turrets) statement.sqlStatement(turretUpdateSql(id, values));
    });
    if (!failure.empty()) {
        // The pending set is left as it is, so the next save of anything, or a retry, writes these
        // values too.
        SaveState::reportFailure(kStore, failure);
        return false;
    }
    // Emptied after the commit has succeeded; any earlier and a failure would lose the values.
    pending = {};
    SaveState::reportSuccess(kStore);
    return true;
}

bool DBManager::retryFailedSaves()
{
    return savePending();
}

void DBManager::saveStatus(const DBStatus& status)
{
    // The result of the save is not needed here: after a failure the values stay pending and
    // SaveState has been told.
    keep(status);
    savePending();
}

void DBManager::savePurchase(const DBStatus& status, const DBSkill& skill)
{
    // Both are kept before the one save, so that the coins spent and the skill bought reach the
    // file together or not at all.
    keep(status);
    keep(skill);
    savePending();
}

void DBManager::savePurchase(const DBStatus& status, const DBTurret& turret)
{
    keep(status);
    keep(turret);
    savePending();
}

std::vector<DBSkill> DBManager::fetchSkillItems()
{
    // The query asks for no order, so callers should not count on one.
    return fetchRecords(mStmt.get(), format("select * from %s", kSkillsTable), readSkill);
}

std::optional<DBSkill> DBManager::fetchSkillById(DBSkillId id)
{
    // The id is cast because %i reads a plain int.
    return fetchRecord(mStmt.get(),
                       format("select * from %s where %s = %i", kSkillsTable, "ts_id",
                              static_cast<int>(id)),
                       readSkill);
}

std::vector<DBSkill> DBManager::fetchSkillItemsByDependId(DBSkillId id)
{
    return fetchRecords(mStmt.get(),
                        format("select * from %s where %s = %i", kSkillsTable, "ts_depend_id",
                               static_cast<int>(id)),
                        readSkill);
}

void DBManager::saveSkill(const DBSkill& skill)
{
    keep(skill);
    savePending();
}

std::vector<DBTurret> DBManager::fetchTurretItems()
{
    // Ordered by id, which also decides the turret found by fetchEquippedTurretItem should several
    // be marked.
    return fetchRecords(mStmt.get(),
                        format("select * from %s ORDER BY %s ASC", kTurretsTable, "tt_id"),
                        readTurret);
}

// Picked here rather than by the query, so that a kept save of another turret counts.
std::optional<DBTurret> DBManager::fetchEquippedTurretItem()
{
    // If the file has turret 2 equipped and a failed save moved that to 5, the pending values turn
    // 2 off and 5 on, so 5 is returned.
    for (DBTurret& turret : fetchTurretItems()) {
        if (turret.getEquipped() == 1) return std::move(turret);
    }
    return std::nullopt;
}

void DBManager::saveTurretItem(const DBTurret& turret)
{
    keep(turret);
    savePending();
}

void DBManager::saveEquipped(const DBTurret& turret)
{
    // Works on copies with the pending values laid over them, so a turret equipped by a failed
    // save is switched off as well.
    for (DBTurret other : fetchTurretItems()) {
        if (other.getId() == turret.getId() || !other.getEquipped()) continue;
        other.setEquipped(0);
        keep(other);
    }
    // With 2 equipped and 5 chosen, 2 is kept with 0 and 5 with 1, and the single save below
    // writes both in one transaction. The caller's turret is not changed.
    DBTurret equipped = turret;
    equipped.setEquipped(1);
    keep(equipped);
    savePending();
}

namespace {

const char* const kRecordsTable = "tbl_records";

// A text as an SQL literal: the records' texts are the game's own, but quoted all the same.
std::string quoted(const std::string& text)
{
    std::string literal = "'";
    // A quote inside the text is doubled, as SQL expects: it's becomes 'it''s'.
    for (const char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
    return literal + "'";
}

} // namespace

std::vector<StageRecord> DBManager::fetchStageRecords()
{
    // After an error the records read so far are returned, so a short list can also mean a
    // failure.
    std::vector<StageRecord> records;
    const std::string sql = format("select * from %s order by tr_kind, tr_stage", kRecordsTable);
    inTransaction(mStmt.get(), sql, [&](SqlStatement& query) {
        query.prepare(sql);
        while (query.fetchRow())
            records.push_back({query.getColumnString("tr_kind"), query.getColumnInt64("tr_stage"),
                               query.getColumnInt64("tr_value"), query.getColumnString("tr_date")});
        query.freeQuery();
    });
    return records;
}

bool DBManager::saveStageRecords(const std::vector<StageRecord>& records)
{
    // Nothing to write counts as success, even when the store is not open.
    if (records.empty()) return true;
    // All the records are written or none. They are not kept for a retry, so on false the caller
    // still has to hold them. The empty text from inTransaction means success.
    return inTransaction(mStmt.get(), "saving the records", [&](SqlStatement& statement) {
        for (const StageRecord& record : records)
            statement.sqlStatement(format("insert or replace into %s (tr_kind, tr_stage, tr_value, tr_date) values "
                                          "(%s, %" PRId64 ", %" PRId64 ", %s)",
                                          kRecordsTable, quoted(record.kind).c_str(), record.stage, record.value,
                                          quoted(record.date).c_str()));
    }).empty();
}

float DBManager::limitValue(const DBSkill& skill, float x)
{
    // What is left up to the limit plus one step, of which x per cent is returned: limit 100,
    // value 40, step 10 and x 50 give 70 * 50 * 0.01 = 35. The sum is taken in whole numbers
    // before the change to float.
    const std::int64_t sum = skill.getLimitValue() - skill.getValue() + skill.getStepValue();
    return static_cast<float>(sum) * x * 0.01f;
}
