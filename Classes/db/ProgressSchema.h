#pragma once

#include <cstdint>
#include <string>
#include <vector>

class SqlStatement;

/// What a progress database of the current version holds: its migrations, every table and
/// column with its type and range, and the rules across rows. The start-up check holds a file to
/// this description after the migrations and before anything is written; a migration that adds
/// a table or a column adds it here in the same change.
class ProgressSchema {
public:
    enum class Type { Integer, Text };

    struct Column {
        const char* name;
        Type type;
        /// The range of an integer column; a text column has none.
        std::int64_t min = 0;
        std::int64_t max = 0;
    };

    struct Table {
        const char* name;
        std::vector<Column> columns;
    };

    /// A rule across rows: `holds` is a query answering 1 when the rule holds; `problem`
    /// says what is wrong when it does not.
    struct Rule {
        const char* holds;
        const char* problem;
    };

    /// The migration scripts in "db/", in order; version N is the file after the first N.
    static const std::vector<const char*>& migrations();
    /// The version of a file with every migration applied.
    static int currentVersion() { return int(migrations().size()); }

    static const std::vector<Table>& tables();
    static const std::vector<Rule>& rules();

    /// "" when the open file matches the description; else one line naming the first
    /// difference. Throws `SqlError` when the file cannot be read.
    static std::string firstProblem(SqlStatement& statement);

private:
    static std::string tableProblem(SqlStatement& statement, const Table& table);
    static std::string valueProblem(SqlStatement& statement, const Table& table, const Column& column);
};
