/*
 * Checks how FileUtils turns names into full paths, which names it lets through as confined, and
 * how it reads and replaces files. The resource root is static and outlasts a test, so the two
 * path tests store the old root first and put it back last. The file tests work in a temporary
 * folder of their own and judge a write by the content and the folder's listing afterwards.
 */
#include "engine/services/FileUtils.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/engine/TempFolder.h"

using engine::FileUtils;

TEST(FileUtils, FullPathJoinsRelativePathsToTheRootAndKeepsAbsoluteOnes)
{
    const std::string saved = FileUtils::resourceRoot();
    FileUtils::setResourceRoot("/opt/game/Resources");
    EXPECT_EQ(FileUtils::fullPathForFilename("enemy/config.xml"), "/opt/game/Resources/enemy/config.xml");
    EXPECT_EQ(FileUtils::fullPathForFilename("/tmp/x.png"), "/tmp/x.png");
    FileUtils::setResourceRoot(saved);
}

TEST(FileUtils, AFullPathUnderARelativeRootResolvesToItself)
{
    const std::string saved = FileUtils::resourceRoot();
    FileUtils::setResourceRoot("Resources");
    const std::string full = FileUtils::fullPathForFilename("buttons.plist");
    // The first result is already absolute, so resolving it again must not put the root in front a
    // second time.
    EXPECT_EQ(FileUtils::fullPathForFilename(full), full);
    EXPECT_EQ(std::filesystem::path(full), std::filesystem::current_path() / "Resources" / "buttons.plist");
    FileUtils::setResourceRoot(saved);
}

TEST(FileUtils, NamesFromResourceFilesMustStayInsideTheirFolder)
{
    // Dots inside a name do no harm, as in `a..b.png`, while `enemy/../../x.png` goes down one
    // folder and up two, ending outside. The length 3 keeps the NUL byte in the last name; without
    // it the string would be just `a`.
    const struct {
        std::string name;
        bool confined;
    } cases[] = {
        {"sheet.png", true},          {"enemy/orc/walk.png", true}, {"a..b.png", true},
        {"./sheet.png", true},        {"..", false},                {"../sheet.png", false},
        {"enemy/../../x.png", false}, {"/etc/passwd", false},       {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::FileUtils::isConfinedName(c.name), c.confined) << c.name;
}

TEST(FileUtils, ReadsWholeFilesAndNothingForMissingFilesOrFolders)
{
    TempFolder folder;
    const std::string path = folder.file("data.bin");
    // The length 12 is 5 bytes for `line\n`, 1 for the NUL and 6 for `binary`. Without it the text
    // would end at the NUL, and a read that stops there would go unnoticed.
    const std::string content("line\n\0binary", 12);
    TempFolder::write(path, content);

    EXPECT_TRUE(FileUtils::fileExists(path));
    EXPECT_EQ(FileUtils::readFile(path), content);
    EXPECT_FALSE(FileUtils::fileExists(folder.file("missing")));
    EXPECT_FALSE(FileUtils::readFile(folder.file("missing")));
    EXPECT_FALSE(FileUtils::fileExists(folder.path().string()));
    EXPECT_FALSE(FileUtils::readFile(folder.path().string()));
}

TEST(FileUtils, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    TempFolder folder;
    const std::string path = folder.file("prefs");
    TempFolder::write(path, "old");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "new content"));
    EXPECT_EQ(TempFolder::read(path), "new content");
    // The listing puts a space after a name, so this exact match also fails when a second file is
    // left in the folder.
    EXPECT_EQ(folder.listing(), "prefs ");
}

TEST(FileUtils, FailedAtomicWriteKeepsWhatWasThereAndCleansUp)
{
    TempFolder folder;
    // A folder in the target's place cannot be replaced by a file.
    const std::string target = folder.file("taken");
    std::filesystem::create_directory(target);
    TempFolder::write(target + "/inside", "kept");

    EXPECT_FALSE(FileUtils::writeFileAtomically(target, "new"));
    EXPECT_EQ(TempFolder::read(target + "/inside"), "kept");
    EXPECT_EQ(folder.listing(), "taken ");
    EXPECT_FALSE(FileUtils::writeFileAtomically(folder.file("no/such/folder/file"), "new"));
}
