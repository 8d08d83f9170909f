/*
 * Describes the progress database as data and checks an open file against it. `firstProblem` goes
 * through three stages, namely table layout, single values, then rules across rows, and stops at
 * the first mismatch. Each stage relies on the one before, so their order matters. The checks only
 * read, and they share the caller's statement, so each query is freed before the next step.
 */
#include "db/ProgressSchema.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "db/DBSkillId.h"
#include "db/ProgressLimits.h"
#include "db/SqlStatement.h"

namespace {

using Type = ProgressSchema::Type;
using ProgressLimits::kMaxAbilityFactor;
using ProgressLimits::kMaxCoins;
using ProgressLimits::kMaxSkillValue;
using ProgressLimits::kMaxStage;

// Sizes of pictures and counts of frames: generous, but far from anything that overflows.
constexpr std::int64_t kMaxCount = 10'000;
// The highest skill id, 12. A skill added after `SkillShieldTime` has to move this bound and the
// count of 13 in `rules()`.
constexpr std::int64_t kLastSkill = SkillShieldTime;

const char* typeName(Type type)
{
    return type == Type::Integer ? "INTEGER" : "TEXT";
}

// SQLite reports a column type as it was written in the table's definition, so "integer" and
// "INTEGER" have to compare equal.
std::string upper(std::string text)
{
    // The unsigned char parameter matters: `toupper` is undefined for negative values, which plain
    // char can yield for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

const std::vector<const char*>& ProgressSchema::migrations()
{
    // The number of entries is also the schema version, so scripts are appended at the end.
    // Removing or reordering one would change what an existing version number means.
    static const std::vector<const char*> scripts{"update_1.sql", "update_2.sql", "update_3.sql", "update_4.sql",
                                                  "update_5.sql"};
    return scripts;
}

const std::vector<ProgressSchema::Table>& ProgressSchema::tables()
{
    // Built on the first call. The version's lower and upper bound are both the script count, 5,
    // so a file that stopped at version 4 is refused. Levels borrow the coin cap as their ceiling;
    // 999999999 still fits the int fields that hold them. A depend id may be -1, for a root. Text
    // columns leave their range at 0, and it is not read.
    static const std::vector<Table> tables{
        {"tbl_status",
         {
             {"ts_version", Type::Integer, currentVersion(), currentVersion()},
             {"ts_level", Type::Integer, 1, kMaxStage},
             {"ts_coins", Type::Integer, 0, kMaxCoins},
         }},
        {"tbl_skills",
         {
             {"ts_id", Type::Integer, 0, kLastSkill},
             {"ts_name", Type::Text},
             {"ts_description", Type::Text},
             {"ts_sprite_name", Type::Text},
             {"ts_value", Type::Integer, -kMaxSkillValue, kMaxSkillValue},
             {"ts_limit_value", Type::Integer, -kMaxSkillValue, kMaxSkillValue},
             {"ts_step_value", Type::Integer, -kMaxSkillValue, kMaxSkillValue},
             {"ts_coins", Type::Integer, 0, kMaxCoins},
             {"ts_level", Type::Integer, 0, kMaxCoins},
             {"ts_level_limit", Type::Integer, 0, kMaxCoins},
             {"ts_depend_id", Type::Integer, -1, kLastSkill},
             {"ts_depend_level", Type::Integer, 0, kMaxCoins},
         }},
        {"tbl_turrets",
         {
             {"tt_id", Type::Integer, 0, kMaxCount},
             {"tt_name", Type::Text},
             {"tt_description", Type::Text},
             {"tt_count_frames", Type::Integer, 1, kMaxCount},
             {"tt_anchor_point", Type::Integer, 0, 100},
             {"tt_delay", Type::Integer, 0, kMaxCount},
             {"tt_turret_width", Type::Integer, 0, kMaxCount},
             {"tt_turret_height", Type::Integer, 0, kMaxCount},
             {"tt_bullet_width", Type::Integer, 0, kMaxCount},
             {"tt_bullet_height", Type::Integer, 0, kMaxCount},
             {"tt_active", Type::Integer, 0, 1},
             {"tt_equipped", Type::Integer, 0, 1},
             {"tt_ability_factor", Type::Integer, 0, kMaxAbilityFactor},
             {"tt_coins", Type::Integer, 0, kMaxCoins},
         }},
        {"tbl_records",
         {
             {"tr_kind", Type::Text},
             {"tr_stage", Type::Integer, 0, kMaxStage},
             {"tr_value", Type::Integer, 0, kMaxCoins},
             {"tr_date", Type::Text},
         }},
    };
    return tables;
}

const std::vector<ProgressSchema::Rule>& ProgressSchema::rules()
{
    // Each query is a bare aggregate, so it returns one row even on an empty table, holding 1 or
    // 0. The skill ids were already held to 0 to 12, so 13 distinct ids mean that none is missing.
    static const std::vector<Rule> rules{
        {"select count(*) = 1 from tbl_status", "tbl_status must hold exactly one row"},
        {"select count(distinct ts_id) = 13 from tbl_skills", "tbl_skills must hold each of the 13 skills once"},
        {"select count(*) = 1 from tbl_turrets where tt_equipped = 1", "tbl_turrets must have exactly one turret equipped"},
        {"select count(*) = 0 from tbl_turrets where tt_equipped = 1 and tt_active = 0", "the equipped turret is not bought"},
        // The name is opened as a picture of the resources: it must stay inside them.
        {"select count(*) = 0 from tbl_skills where ts_sprite_name like '%..%' or ts_sprite_name like '/%'"
         " or instr(ts_sprite_name, char(0)) > 0",
         "a skill's picture name (tbl_skills.ts_sprite_name) leaves the resources folder"},
    };
    return rules;
}

std::string ProgressSchema::firstProblem(SqlStatement& statement)
{
    // The layout of all tables comes first: the later queries name these columns, and a missing
    // one would raise `SqlError` instead of giving a readable problem.
    for (const Table& table : tables()) {
        if (std::string problem = tableProblem(statement, table); !problem.empty()) return problem;
    }
    for (const Table& table : tables()) {
        for (const Column& column : table.columns) {
            if (std::string problem = valueProblem(statement, table, column); !problem.empty()) return problem;
        }
    }
    for (const Rule& rule : rules()) {
        statement.prepare(rule.holds);
        // The answer is copied into a bool before `freeQuery`, since the row is gone after the
        // reset. No row at all counts as a broken rule.
        const bool holds = statement.fetchRow() && statement.getColumnInt64(0) == 1;
        statement.freeQuery();
        if (!holds) return rule.problem;
    }
    return "";
}

// Every column the description names, declared with its type; columns beyond them are allowed.
std::string ProgressSchema::tableProblem(SqlStatement& statement, const Table& table)
{
    std::map<std::string, std::string> declared;
    statement.prepare(std::string("pragma table_info(") + table.name + ")");
    while (statement.fetchRow()) declared[statement.getColumnString("name")] = upper(statement.getColumnString("type"));
    statement.freeQuery();
    if (declared.empty()) return std::string("the table ") + table.name + " is missing";
    for (const Column& column : table.columns) {
        const auto found = declared.find(column.name);
        const std::string where = std::string(table.name) + "." + column.name;
        if (found == declared.end()) return "the column " + where + " is missing";
        // The declared type must match in full: a column declared "int" becomes "INT" and is
        // reported, although SQLite would store integers in it just the same.
        if (found->second != typeName(column.type))
            return where + " is declared " + (found->second.empty() ? "without a type" : found->second) + ", not "
                   + typeName(column.type);
    }
    return "";
}

// The first stored value of the wrong kind or out of range, quoted as SQLite writes it.
std::string ProgressSchema::valueProblem(SqlStatement& statement, const Table& table, const Column& column)
{
    // Searches for an offending row instead of reading every value into the program. Table and
    // column names go into the SQL as they are, so they must come from `tables()`.
    const std::string name = column.name;
    const bool integer = column.type == Type::Integer;
    // The `typeof` test is needed because SQLite columns can hold values of another type than
    // declared. It also catches NULL, which the range comparisons alone would let through. For
    // `ts_level` the condition reads: typeof(ts_level) <> 'integer' or ts_level < 1 or ts_level >
    // 999999999.
    const std::string wrong = integer ? "typeof(" + name + ") <> 'integer' or " + name + " < " + std::to_string(column.min)
                                            + " or " + name + " > " + std::to_string(column.max)
                                      : "typeof(" + name + ") <> 'text'";
    // `quote` keeps the kinds apart in the message: a text appears in quotes and NULL as the word
    // NULL.
    statement.prepare("select quote(" + name + ") from " + table.name + " where " + wrong + " limit 1");
    const bool found = statement.fetchRow();
    const std::string value = found ? statement.getColumnString(0) : "";
    statement.freeQuery();
    if (!found) return "";
    const std::string expected = integer ? "a whole number from " + std::to_string(column.min) + " to "
                                               + std::to_string(column.max)
                                         : "a text";
    // A stored level of 0 gives "tbl_status.ts_level holds 0, not a whole number from 1 to
    // 999999999".
    return std::string(table.name) + "." + name + " holds " + value + ", not " + expected;
}
