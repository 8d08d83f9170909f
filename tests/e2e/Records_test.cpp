// Two stages played by the built-in player leave their records in the progress file, and the
// records panel, opened by the leaderboard button, shows them.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgramRun.h"
#include "db/DBManager.h"
#include "db/LocalRecords.h"
#include "engine/TempFolder.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/HostBridge.h"
#include "menus/MainMenuScene.h"
#include "menus/RecordsPanel.h"
#include "shell/ScoreUtility.h"
#include "support/BattleFixture.h"
#include "HostMethods.h"

namespace {

struct StageLine {
    int stage;
    bool won;
    double seconds;
    int coins;
};

// Picks the stage lines out of the program's output by searching, so other text between them is
// passed over and output without such a line gives an empty list. The wall figure at the end of a
// line is not read.
std::vector<StageLine> stageLines(const std::string& out)
{
    std::vector<StageLine> lines;
    const std::regex pattern(R"(stage (\d+) (won|lost) in ([0-9.]+) s, coins (\d+))");
    for (std::sregex_iterator it(out.begin(), out.end(), pattern), end; it != end; ++it)
        lines.push_back({std::stoi((*it)[1]), (*it)[2] == "won", std::stod((*it)[3]), std::stoi((*it)[4])});
    return lines;
}

// The result points into `records`, so the vector must outlive it unchanged; null means no such
// record. Records that belong to no single stage are looked up with the default stage 0.
const StageRecord* find(const std::vector<StageRecord>& records, const std::string& kind, std::int64_t stage = 0)
{
    for (const StageRecord& record : records)
        if (record.kind == kind && record.stage == stage) return &record;
    return nullptr;
}

// The progress file of a program run, opened as the game opens it.
class RecordsTest : public BattleTest {
protected:
    void SetUp() override
    {
        m_data = m_temp.file("data");
        // The run's exit status is only kept here; the test checks it first, before it reads
        // anything from the output.
        m_run = runProgram(STONEWATCH_PROGRAM, {"--headless", "--autoplay", "--stages", "2", "--seed", "5", "--data-dir", m_data},
                           {"SDL_AUDIODRIVER=dummy"});
        BattleTest::SetUp();
        // The played file replaces any database already in the fixture's folder, and has to be in
        // place before DBManager::initialize() below. If the run left no database, copy_file
        // throws.
        std::filesystem::copy_file(m_data + "/stonewatch.db", dataDir() / "stonewatch.db",
                                   std::filesystem::copy_options::overwrite_existing);
        DBManager::initialize();
    }

    TempFolder m_temp;
    std::string m_data;
    ProgramResult m_run;
};

TEST_F(RecordsTest, TwoStagesLeaveTheirRecordsInTheFileAndOnThePanel)
{
    ASSERT_EQ(m_run.status, 0) << m_run.err;
    const std::vector<StageLine> stages = stageLines(m_run.out);
    ASSERT_EQ(stages.size(), 2u) << m_run.out;
    // Both stages must be won, because a fastest win is expected below for each of them and the
    // best stage is expected to be 2.
    ASSERT_TRUE(stages[0].won && stages[1].won) << m_run.out;

    const std::vector<StageRecord> records = DBManager::fetchStageRecords();
    const std::string today = LocalRecords::todayText();
    const StageRecord* best = find(records, LocalRecords::kBestStage);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->value, 2);
    EXPECT_EQ(best->date, today);
    for (const StageLine& stage : stages) {
        const StageRecord* fastest = find(records, LocalRecords::kFastestWin, stage.stage);
        ASSERT_NE(fastest, nullptr) << stage.stage;
        // The record is divided by 1000 to compare with seconds, which are printed to one decimal
        // and so up to 0.05 off. With 0.06 allowed, a printed 33.5 accepts values from 33440 to
        // 33560.
        EXPECT_NEAR(double(fastest->value) / 1000, stage.seconds, 0.06);
    }
    const StageRecord* coins = find(records, LocalRecords::kCoinsEarned);
    ASSERT_NE(coins, nullptr);
    // The record adds up the stages: lines with 66 and 150 coins call for 216.
    EXPECT_EQ(coins->value, stages[0].coins + stages[1].coins);
    const StageRecord* kills = find(records, LocalRecords::kMostKills);
    ASSERT_NE(kills, nullptr);
    EXPECT_GT(kills->value, 0);

    // The desktop's leaderboard: a button on the title that opens the records.
    HostMethods::registerAll((dataDir() / "stonewatch.db").string(), nullptr);
    ASSERT_TRUE(ScoreUtility::isLeaderboardAvailable());
    engine::Director::instance().runWithScene(MainMenuScene::scene());
    stepFrames(1);
    ScoreUtility::showLeaderboard();
    // The cast gives null both when no panel is open and when the open one is of another kind.
    auto* panel = dynamic_cast<RecordsPanel*>(OverlayPanel::current());
    ASSERT_NE(panel, nullptr);
    // A reference into the panel, so the panel is closed only after the last look at the rows.
    const std::vector<std::string>& rows = panel->rows();
    const auto shows = [&rows](const std::string& text) {
        for (const std::string& row : rows)
            if (row.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(shows("Best stage won: 2")) << rows.size();
    EXPECT_TRUE(shows("Stage 1 won in")) ;
    EXPECT_TRUE(shows("Stage 2 won in"));
    EXPECT_TRUE(shows("Coins earned: " + std::to_string(coins->value)));
    EXPECT_TRUE(shows(today));
    panel->close();
}

} // namespace
