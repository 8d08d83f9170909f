#pragma once

#include <string>

/// Where the host keeps the progress database.
class DBUtility {
public:
    /// Path of a writable database file that exists; "" when the host does not say.
    static std::string getDBFile();
};
