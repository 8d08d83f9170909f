#include "db/DBManager.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "db/SqlError.h"
#include "db/SqlStatement.h"
#include "engine/services/FileUtils.h"
#include "shell/DBUtility.h"
#include "shell/StartupError.h"

std::unique_ptr<SqlStatement> DBManager::mStmt;

namespace {

constexpr const char* kStatusTable = "tbl_status";
constexpr const char* kSkillsTable = "tbl_skills";
constexpr const char* kTurretsTable = "tbl_turrets";

// Run in order; a file at version v has run the first v of them.
constexpr const char* kMigrations[] = {"update_1.sql", "update_2.sql", "update_3.sql", "update_4.sql"};

template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

void reportFailure(std::string_view what, std::string_view why)
{
    std::fprintf(stderr, "stonewatch: progress database: %.*s: %.*s\n",
                 static_cast<int>(what.size()), what.data(), static_cast<int>(why.size()),
                 why.data());
}

/// Runs `body` in one transaction. On a database error: finishes the query, rolls back,
/// reports, and returns false; whatever `body` built so far stays with the caller.
template <typename Body>
bool inTransaction(SqlStatement* statement, std::string_view what, Body&& body)
{
    if (!statement) {
        reportFailure(what, "not open");
        return false;
    }
    try {
        statement->beginTransaction();
        body(*statement);
        statement->commitTransaction();
        return true;
    } catch (const SqlError& error) {
        statement->freeQuery();
        statement->rollbackTransaction();
        reportFailure(what, error.what());
        return false;
    }
}

void readStatus(const SqlStatement& row, DBStatus* status)
{
    status->setVersion(row.getColumnInt("ts_version"));
    status->setLevel(row.getColumnInt("ts_level"));
    status->setCoins(row.getColumnInt("ts_coins"));
}

void readSkill(const SqlStatement& row, DBSkill* skill)
{
    skill->setId(row.getColumnInt("ts_id"));
    skill->setName(row.getColumnString("ts_name"));
    skill->setDescription(row.getColumnString("ts_description"));
    skill->setSpriteName(row.getColumnString("ts_sprite_name"));
    skill->setValue(row.getColumnInt("ts_value"));
    skill->setLimitValue(row.getColumnInt("ts_limit_value"));
    skill->setStepValue(row.getColumnInt("ts_step_value"));
    skill->setCoins(row.getColumnInt("ts_coins"));
    skill->setLevel(row.getColumnInt("ts_level"));
    skill->setLevelLimit(row.getColumnInt("ts_level_limit"));
    skill->setDependId(row.getColumnInt("ts_depend_id"));
    skill->setDependLevel(row.getColumnInt("ts_depend_level"));
}

void readTurret(const SqlStatement& row, DBTurret* turret)
{
    turret->setId(row.getColumnInt("tt_id"));
    turret->setName(row.getColumnString("tt_name"));
    turret->setDescription(row.getColumnString("tt_description"));
    turret->setCountFrames(row.getColumnInt("tt_count_frames"));
    turret->setAnchorPoint(row.getColumnInt("tt_anchor_point"));
    turret->setDelay(row.getColumnInt("tt_delay"));
    turret->setTurretWidth(row.getColumnInt("tt_turret_width"));
    turret->setTurreHeight(row.getColumnInt("tt_turret_height"));
    turret->setBulletWidth(row.getColumnInt("tt_bullet_width"));
    turret->setBulletHeight(row.getColumnInt("tt_bullet_height"));
    turret->setActive(row.getColumnInt("tt_active"));
    turret->setEquipped(row.getColumnInt("tt_equipped"));
    turret->setAbilityFactor(row.getColumnInt("tt_ability_factor"));
    turret->setCoins(row.getColumnInt("tt_coins"));
}

/// Every row of the query; after a failure, the records completed before it.
template <typename Record>
std::vector<engine::Ref<Record>> fetchRecords(SqlStatement* statement, const std::string& sql,
                                              void (*read)(const SqlStatement&, Record*))
{
    std::vector<engine::Ref<Record>> records;
    inTransaction(statement, sql, [&](SqlStatement& query) {
        query.prepare(sql);
        while (query.fetchRow()) {
            Record* record = Record::create();
            read(query, record);
            records.emplace_back(record);
        }
        query.freeQuery();
    });
    return records;
}

/// The first row of the query, or null (also after a failure).
template <typename Record>
Record* fetchRecord(SqlStatement* statement, const std::string& sql,
                    void (*read)(const SqlStatement&, Record*))
{
    Record* found = nullptr;
    inTransaction(statement, sql, [&](SqlStatement& query) {
        query.prepare(sql);
        if (query.fetchRow()) {
            Record* record = Record::create();
            read(query, record);
            found = record;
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
    for (std::size_t end = text.find(';'); end != std::string::npos; end = text.find(';', start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string hostDatabasePath()
{
    std::string path = DBUtility::getDBFile();
    if (path.empty()) {
        throw StartupError("progress database: the host names no database file (getDBFile)",
                           StartupError::kBadData);
    }
    return path;
}

} // namespace

void DBManager::initialize()
{
    openChecked(hostDatabasePath());
    engine::Ref<DBStatus> status = fetchStatus();
    if (!status) {
        throw StartupError("progress database: the status row cannot be read",
                           StartupError::kBadData);
    }
    // Each test sees the version the previous script left, so one start runs every script due.
    for (int version = 0; version < latestVersion(); ++version) {
        if (status->getVersion() == version) runMigration(kMigrations[version], status);
    }
}

// Opens the file and makes sure its status row can be read before anything writes to it.
void DBManager::openChecked(const std::string& path)
{
    mStmt.reset();
    try {
        auto statement = std::make_unique<SqlStatement>(path);
        if (statement->isReadOnly()) throw SqlError("the file cannot be written");
        statement->prepare(format("select * from %s", kStatusTable));
        if (!statement->fetchRow()) throw SqlError("tbl_status holds no row");
        DBStatus probe;
        readStatus(*statement, &probe);
        statement->freeQuery();
        mStmt = std::move(statement);
    } catch (const SqlError& error) {
        throw StartupError(path + ": not a usable progress database: " + error.what(),
                           StartupError::kBadData);
    }
}

bool DBManager::runMigration(const std::string& name, DBStatus* status)
{
    const std::string path = engine::FileUtils::fullPathForFilename("db/" + name);
    const std::optional<std::string> script = engine::FileUtils::readFile(path);
    // A missing script must not count as applied.
    if (!script) {
        reportFailure(path, "cannot read the migration script");
        return false;
    }
    const int version = status->getVersion() + 1;
    const bool applied = inTransaction(mStmt.get(), path, [&](SqlStatement& statement) {
        for (const std::string& piece : splitScript(*script)) statement.sqlStatement(piece);
        // The version rises in the script's own transaction: a crash leaves either both
        // or neither, so no script can run twice.
        statement.sqlStatement(statusUpdateSql(version, status->getLevel(), status->getCoins()));
    });
    if (applied) status->setVersion(version);
    return applied;
}

DBStatus* DBManager::fetchStatus()
{
    DBStatus* status = nullptr;
    const std::string sql = format("select * from %s", kStatusTable);
    inTransaction(mStmt.get(), sql, [&](SqlStatement& query) {
        query.prepare(sql);
        if (query.fetchRow()) {
            // Created before its fields are read: a failure part-way returns what was read.
            status = DBStatus::create();
            readStatus(query, status);
        }
        query.freeQuery();
    });
    return status;
}

std::string DBManager::statusUpdateSql(int version, int level, int coins)
{
    return format("update %s set %s = %i, %s = %i, %s = %i", kStatusTable, "ts_version", version,
                  "ts_level", level, "ts_coins", coins);
}

void DBManager::runUpdate(const std::string& sql)
{
    inTransaction(mStmt.get(), sql, [&](SqlStatement& statement) { statement.sqlStatement(sql); });
}

void DBManager::runUpdates(const std::string& first, const std::string& second)
{
    inTransaction(mStmt.get(), first + "; " + second, [&](SqlStatement& statement) {
        statement.sqlStatement(first);
        statement.sqlStatement(second);
    });
}

void DBManager::saveStatus(DBStatus* status)
{
    runUpdate(statusUpdateSql(status->getVersion(), status->getLevel(), status->getCoins()));
}

void DBManager::savePurchase(DBStatus* status, DBSkill* skill)
{
    runUpdates(statusUpdateSql(status->getVersion(), status->getLevel(), status->getCoins()),
               skillUpdateSql(skill));
}

void DBManager::savePurchase(DBStatus* status, DBTurret* turret)
{
    runUpdates(statusUpdateSql(status->getVersion(), status->getLevel(), status->getCoins()),
               turretUpdateSql(turret));
}

std::vector<engine::Ref<DBSkill>> DBManager::fetchSkillItems()
{
    return fetchRecords(mStmt.get(), format("select * from %s", kSkillsTable), readSkill);
}

DBSkill* DBManager::fetchSkillById(DBSkillId id)
{
    return fetchRecord(mStmt.get(),
                       format("select * from %s where %s = %i", kSkillsTable, "ts_id",
                              static_cast<int>(id)),
                       readSkill);
}

std::vector<engine::Ref<DBSkill>> DBManager::fetchSkillItemsByDependId(DBSkillId id)
{
    return fetchRecords(mStmt.get(),
                        format("select * from %s where %s = %i", kSkillsTable, "ts_depend_id",
                               static_cast<int>(id)),
                        readSkill);
}

std::string DBManager::skillUpdateSql(DBSkill* skill)
{
    return format("update %s set %s = %i, %s = %i, %s = %i where %s = %i", kSkillsTable,
                  "ts_value", skill->getValue(), "ts_coins", skill->getCoins(), "ts_level",
                  skill->getLevel(), "ts_id", skill->getId());
}

void DBManager::saveSkill(DBSkill* skill)
{
    runUpdate(skillUpdateSql(skill));
}

std::vector<engine::Ref<DBTurret>> DBManager::fetchTurretItems()
{
    return fetchRecords(mStmt.get(),
                        format("select * from %s ORDER BY %s ASC", kTurretsTable, "tt_id"),
                        readTurret);
}

DBTurret* DBManager::fetchEquippedTurretItem()
{
    return fetchRecord(mStmt.get(),
                       format("select * from %s where %s = 1 LIMIT 1", kTurretsTable,
                              "tt_equipped"),
                       readTurret);
}

std::string DBManager::turretUpdateSql(DBTurret* turret)
{
    return format("update %s set %s = %i, %s = %i where %s = %i", kTurretsTable, "tt_active",
                  turret->getActive(), "tt_equipped", turret->getEquipped(), "tt_id",
                  turret->getId());
}

void DBManager::saveTurretItem(DBTurret* turret)
{
    runUpdate(turretUpdateSql(turret));
}

int DBManager::latestVersion()
{
    return int(std::size(kMigrations));
}

float DBManager::limitValue(DBSkill* skill, float x)
{
    const int sum = skill->getLimitValue() - skill->getValue() + skill->getStepValue();
    return static_cast<float>(sum) * x * 0.01f;
}
