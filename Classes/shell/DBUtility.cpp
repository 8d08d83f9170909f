/*
 * Asks the host over the bridge for the database path, turning a missing or non-string answer into
 * "".
 */
#include "shell/DBUtility.h"

#include <variant>

#include "engine/services/HostBridge.h"

std::string DBUtility::getDBFile()
{
    auto path = engine::HostBridge::call("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;");
    return path && std::holds_alternative<std::string>(*path) ? std::get<std::string>(*path) : std::string();
}
