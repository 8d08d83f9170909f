// The two preferences on a fresh data folder and across a restart of the program.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/UserDefault.h"
#include "shell/SaveState.h"
#include "shell/SettingsManager.h"
#include "ShellFiles.h"

namespace {

// Each test gets its own temporary folder, so the first start finds no preferences file. The same
// start() serves as set-up and as the restart in the middle of a test.
class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void TearDown() override
    {
        // The manager, the store and the save state are class-wide and outlive the fixture, so
        // they are emptied here. A failure provoked by one test would otherwise still be reported
        // in the next.
        SettingsManager::shutdown();
        engine::UserDefault::instance().clear();
        SaveState::reset();
    }

    std::string preferencesFile() const { return m_data.file("preferences.xml"); }

    /// What a new start of the program does: an empty store loaded from the data folder.
    void start()
    {
        // initialize() keeps a manager that already exists, so without this shutdown a restart
        // would go on with the old values in memory and prove nothing about the file.
        SettingsManager::shutdown();
        engine::UserDefault::instance().clear();
        engine::UserDefault::instance().setFilePath(preferencesFile());
        SettingsManager::initialize();
    }

    TempFolder m_data;
};

TEST_F(SettingsManagerTest, AFreshDataFolderGetsBothDefaultsWritten)
{
    EXPECT_TRUE(SettingsManager::prefsById(PrefSound));
    EXPECT_TRUE(SettingsManager::prefsById(PrefFirstPlay));
    ASSERT_TRUE(std::filesystem::exists(preferencesFile()));

    // The store is emptied and loaded again, so the two checks below read what reached the file
    // and not what was still in memory.
    engine::UserDefault::instance().clear();
    engine::UserDefault::instance().setFilePath(preferencesFile());
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey("sound"));
    EXPECT_TRUE(engine::UserDefault::instance().getBoolForKey("first.play"));
}

TEST_F(SettingsManagerTest, ChangesSurviveARestartAndDefaultsDoNotOverwriteThem)
{
    SettingsManager::setPrefsById(PrefSound, false);
    start();
    EXPECT_FALSE(SettingsManager::prefsById(PrefSound));
    EXPECT_TRUE(SettingsManager::prefsById(PrefFirstPlay));

    // Both values are flipped before the second restart, so each preference is seen once as a
    // stored false that the default true must not replace.
    SettingsManager::setPrefsById(PrefFirstPlay, false);
    SettingsManager::setPrefsById(PrefSound, true);
    start();
    EXPECT_TRUE(SettingsManager::prefsById(PrefSound));
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
}

// A write behind the frame that fails is told as a synced one is, once it has ended, and the
// retry at the end of a run writes it.
TEST_F(SettingsManagerTest, AFailedBackgroundWriteIsReportedAndRetried)
{
    // With its folder gone the file cannot be created, which makes the background write fail.
    std::filesystem::remove_all(m_data.path());
    SettingsManager::setPrefsById(PrefFirstPlay, false, SettingsManager::Write::InBackground);
    testing::internal::CaptureStderr();
    SettingsManager::finishWrites();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the preferences"), std::string::npos);
    EXPECT_TRUE(SaveState::isFailing());

    std::filesystem::create_directories(m_data.path());
    SettingsManager::retryFailedSave();
    EXPECT_FALSE(SaveState::isFailing());
    start();
    EXPECT_FALSE(SettingsManager::prefsById(PrefFirstPlay));
}

TEST_F(SettingsManagerTest, InitializeTwiceKeepsTheFirstManager)
{
    SettingsManager* first = SettingsManager::mSettingsManager;
    SettingsManager::setPrefsById(PrefSound, false);
    SettingsManager::initialize();
    EXPECT_EQ(SettingsManager::mSettingsManager, first);
    EXPECT_FALSE(SettingsManager::prefsById(PrefSound));
}

TEST_F(SettingsManagerTest, AnIdWithoutAKeyReadsFalseAndStoresNothing)
{
    // The count is taken before the set, the init and the read, so an entry added by any of the
    // three would show.
    const std::size_t known = SettingsManager::mSettings.size();
    SettingsManager::setPrefsById(99, true);
    SettingsManager::initPrefsById(99);
    EXPECT_FALSE(SettingsManager::prefsById(99));
    EXPECT_EQ(SettingsManager::mSettings.size(), known);
}

} // namespace
