#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "ShellFiles.h"
#include "engine/services/HostBridge.h"
#include "app/GameApplication.h"
#include "support/FreshManagers.h"
#include "support/HeadlessFixture.h"

/// The game as the host starts it, headless and silent, on a fresh data folder holding a copy of
/// the packaged progress database; launching is left to the test.
class LaunchTest : public HeadlessTest {
protected:
    explicit LaunchTest(const LaunchOptions& options = LaunchOptions{false, 7}) : app(options) {}

    void SetUp() override
    {
        HeadlessTest::SetUp();
        forgetManagers();
        m_database = dataDir() / "stonewatch.db";
        std::filesystem::copy_file(std::filesystem::path(STONEWATCH_RESOURCES_DIR) / "db" / "stonewatch.db",
                                   m_database);
        onHost("com/vantorel/utils/DBUtility", "getDBFile", "()Ljava/lang/String;",
               [this] { return engine::HostValue(m_database.string()); });
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
        forgetManagers();
    }

    /// A new process would find no manager.
    static void forgetManagers() { forgetGameManagers(); }

    static void onHost(const char* classPath, const char* name, const char* signature,
                       engine::HostBridge::Method method)
    {
        engine::HostBridge::registerMethod(classPath, name, signature, std::move(method));
    }

    std::filesystem::path m_database;
    GameApplication app;
};
