#pragma once

#include <map>
#include <string>

/// Whether the player's progress is safely stored. Every store (the progress database, the
/// preferences, a host's own storage such as a browser's) reports each save's outcome here; the
/// game shows a notice while any store fails, and the host ends with
/// `ExitStatus::kUnsavedProgress` when one still fails at the end.
class SaveState {
public:
    /// The latest save to `store` failed for `why` (one short line).
    static void reportFailure(const std::string& store, const std::string& why);
    /// The latest save to `store` succeeded: whatever it failed to keep before is kept now.
    static void reportSuccess(const std::string& store);

    static bool isFailing() { return !mFailures.empty(); }
    /// "store: why" for every failing store, joined by "; "; "" when all are saved.
    static std::string describe();
    /// Forgets every failure (a new run, or a test's fixture).
    static void reset() { mFailures.clear(); }

private:
    static std::map<std::string, std::string> mFailures;
};
