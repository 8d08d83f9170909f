// The include graph of the sources, read from their `#include "..."` lines: the engine names
// no game header, and inside the game neither the classes nor the folders include in a circle,
// so every folder sits on a level and nothing climbs back to a higher one; and only the battle
// scene's own files name its class.
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

const fs::path kSource = STONEWATCH_SOURCE_DIR;

/// Every quoted include of every header and source below `root`, by file (relative to `root`).
std::map<std::string, std::vector<std::string>> includesBelow(const fs::path& root)
{
    static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::map<std::string, std::vector<std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        auto& included = files[fs::relative(entry.path(), root).generic_string()];
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include)) included.push_back(match[1]);
    }
    return files;
}

std::string withoutExtension(const std::string& path) { return fs::path(path).replace_extension().generic_string(); }
std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

/// A circle of `graph` as the list of its nodes; none when there is none.
std::optional<std::vector<std::string>> circleIn(const Graph& graph)
{
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::optional<std::vector<std::string>> found;
    auto visit = [&](auto& self, const std::string& node) -> void {
        marks[node] = Mark::Open;
        path.push_back(node);
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (found) return;
                const auto mark = marks.find(next);
                if (mark == marks.end()) {
                    self(self, next);
                } else if (mark->second == Mark::Open) {
                    found.emplace(std::find(path.begin(), path.end(), next), path.end());
                    found->push_back(next);
                }
            }
        }
        path.pop_back();
        marks[node] = Mark::Done;
    };
    for (const auto& [node, edges] : graph)
        if (!found && !marks.count(node)) visit(visit, node);
    return found;
}

std::string describe(const std::vector<std::string>& circle)
{
    std::string text;
    for (const std::string& node : circle) text += (text.empty() ? "" : " -> ") + node;
    return text;
}

TEST(IncludeGraph, TheEngineNamesNoGameHeader)
{
    for (const auto& [file, included] : includesBelow(kSource / "engine")) {
        for (const std::string& header : included) {
            const bool own = header.rfind("engine/", 0) == 0 || fs::exists(kSource / "engine" / fs::path(file).parent_path() / header);
            EXPECT_TRUE(own) << "engine/" << file << " includes " << header;
        }
    }
}

// A class is its header and its source together.
TEST(IncludeGraph, NoClassOfTheGameIncludesInACircle)
{
    const fs::path game = kSource / "Classes";
    Graph classes;
    for (const auto& [file, included] : includesBelow(game)) {
        auto& edges = classes[withoutExtension(file)];
        for (const std::string& header : included)
            if (fs::exists(game / header) && withoutExtension(header) != withoutExtension(file))
                edges.insert(withoutExtension(header));
    }
    const auto circle = circleIn(classes);
    EXPECT_FALSE(circle) << describe(*circle);
}

TEST(IncludeGraph, TheGamesFoldersStandOnLevels)
{
    const fs::path game = kSource / "Classes";
    Graph folders;
    for (const auto& [file, included] : includesBelow(game)) {
        auto& edges = folders[folderOf(file)];
        for (const std::string& header : included)
            if (fs::exists(game / header) && folderOf(header) != folderOf(file)) edges.insert(folderOf(header));
    }
    const auto circle = circleIn(folders);
    EXPECT_FALSE(circle) << "an arrow climbs back up: " << describe(*circle);
}

// Everything outside the battle scene's own files sees a battle through its small interfaces
// (or makes one through `BattleScene`), so the scene's class can change without touching them.
TEST(IncludeGraph, OnlyTheBattleScenesOwnFilesIncludeItsHeader)
{
    const std::string scene = "battle/GameScene";
    for (const char* root : {"Classes", "host"}) {
        for (const auto& [file, included] : includesBelow(kSource / root)) {
            if (root == std::string("Classes") && withoutExtension(file) == scene) continue;
            for (const std::string& header : included)
                EXPECT_NE(fs::path(header).filename(), "GameScene.h") << root << "/" << file << " includes " << header;
        }
    }
}

} // namespace
