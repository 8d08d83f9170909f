/*
 * Forwards leaderboard requests to the host by class name, method name and JNI-style signature.
 */
#include "shell/ScoreUtility.h"

#include <variant>

#include "engine/services/HostBridge.h"

namespace {

const char* const kScoreClass = "com/vantorel/utils/ScoreUtility";

} // namespace

void ScoreUtility::submitScore()
{
    engine::HostBridge::call(kScoreClass, "submitScore", "()V");
}

void ScoreUtility::showLeaderboard()
{
    engine::HostBridge::call(kScoreClass, "showLeaderboard", "()V");
}

bool ScoreUtility::isLeaderboardAvailable()
{
    auto available = engine::HostBridge::call(kScoreClass, "isLeaderboardAvailable", "()Z");
    // No answer, or one of another type, counts as no leaderboard; std::get alone would throw on
    // another type.
    return available && std::holds_alternative<bool>(*available) && std::get<bool>(*available);
}
