/*
 * Keeps the latest failure reason of each store in one map; a success erases the store's entry, so
 * an empty map means nothing is failing.
 */
#include "shell/SaveState.h"

std::map<std::string, std::string> SaveState::mFailures;

void SaveState::reportFailure(const std::string& store, const std::string& why)
{
    mFailures[store] = why;
}

void SaveState::reportSuccess(const std::string& store)
{
    mFailures.erase(store);
}

std::string SaveState::describe()
{
    std::string text;
    for (const auto& [store, why] : mFailures) text += (text.empty() ? "" : "; ") + store + ": " + why;
    return text;
}
