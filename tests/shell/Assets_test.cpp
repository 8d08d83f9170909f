// Every file the game asks for is packaged: registry pictures and sheets with every frame,
// turret and enemy folders, sounds, the font, the texts and the enemy definitions.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Reads the resource folder as plain bytes and text, without starting the engine, and compares it
// with lists written by hand in the tests. Small helpers turn a file into facts: frame names,
// rectangles and texture name of a sheet, pixel size of a PNG, enemy kinds of the XML. A helper
// that finds nothing returns an empty or zero value instead of failing, so the tests have to treat
// empty as an error. Enemy pictures follow from the kinds in enemy/config.xml, while a new picture
// or text key is checked only once it is added to its list here.
const fs::path kResources = STONEWATCH_RESOURCES_DIR;

// A path that cannot be opened gives an empty string, so the parsers below see a missing file as
// one without content. Binary mode keeps carriage returns where the platform would translate them,
// which the line end check of the strings test needs.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Starts each name on a new line of its own, so the result can be appended directly to a failure
// message; no names give an empty string.
std::string joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const auto& name : names)
        all += "\n  " + name;
    return all;
}

std::vector<std::string> missingFiles(const std::vector<std::string>& names)
{
    std::vector<std::string> missing;
    // The order of the two checks matters: file_size throws for a path that does not exist, so it
    // runs only after is_regular_file has said yes. An empty file counts as missing.
    for (const auto& name : names)
        if (!fs::is_regular_file(kResources / name) || fs::file_size(kResources / name) == 0)
            missing.push_back(name);
    return missing;
}

// Frame names of a sheet: the keys directly inside the "frames" dictionary.
std::set<std::string> sheetFrames(const std::string& plist)
{
    std::set<std::string> frames;
    const auto start = plist.find("<key>frames</key>");
    const auto end = plist.find("<key>metadata</key>");
    // Without both markers the set stays empty, and the frame test then reports the whole list of
    // that sheet as lacking.
    if (start == std::string::npos || end == std::string::npos)
        return frames;
    // Kept in a named variable because the regex iterators below point into it and need it alive
    // for the whole loop.
    const std::string body = plist.substr(start, end - start);
    // A key counts as a frame name only if its dictionary opens with the key "frame". That passes
    // over "frames" itself, whose dictionary opens with a picture name, and the inner keys, whose
    // values are not such dictionaries.
    static const std::regex kFrame(R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>)");
    for (std::sregex_iterator it(body.begin(), body.end(), kFrame), last; it != last; ++it)
        frames.insert((*it)[1]);
    return frames;
}

// Returns an empty string if the sheet names no texture. The match only points into the text, so
// its group is copied out before returning.
std::string sheetTexture(const std::string& plist)
{
    static const std::regex kTexture(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
    std::smatch match;
    return std::regex_search(plist, match, kTexture) ? match[1].str() : std::string();
}

// Size in pixels; the zeros it starts with stand for a file that could not be read as a PNG.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Takes the size straight from the header bytes without decoding the picture, so damage further on
// in the file goes unnoticed here.
PngSize pngSize(const fs::path& path)
{
    const std::string data = readFile(path);
    // 24 bytes is the least the reads below need: the last one takes bytes 20 to 23. The signature
    // letters start at index 1, after a byte that is not text.
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0)
        return {};
    // Joins four bytes with the highest first: 0, 0, 3, 32 gives 3 * 256 + 32 = 800. The cast to
    // uint8_t comes before widening because char may be signed, and a byte from 128 up would
    // otherwise fill the upper bits with ones.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(data[at])) << 24) | (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Kinds named in the enemy definitions, in file order.
std::vector<std::string> enemyKinds()
{
    const std::string xml = readFile(kResources / "enemy" / "config.xml");
    // The space demanded after "enemy" keeps longer tag names out, and [^>]* keeps the search for
    // the name inside one tag. The raw string needs its own delimiter because the pattern itself
    // contains a parenthesis followed by a quote.
    static const std::regex kEnemy(R"re(<enemy\s[^>]*name="([^"]+)")re");
    std::vector<std::string> kinds;
    for (std::sregex_iterator it(xml.begin(), xml.end(), kEnemy), last; it != last; ++it)
        kinds.push_back((*it)[1]);
    return kinds;
}

// Checks presence and a size above zero, not content. Names are relative to the resource folder,
// and the missing ones are collected so that one run reports them together.
TEST(Assets, RegistryPicturesSoundsFontAndTextsExist)
{
    const std::vector<std::string> files = {
        "main_menu.plist", "main_menu_background.png", "sound.png", "buttons.plist",
        "menu_background.plist", "menu_background.png", "explosion.png", "explosion_2.png",
        "explosion_ice.png", "explosion_shield.png", "magic_buttons.plist", "magic_aim_strike.png",
        "magic_aim_stop.png", "magic_effect_stop.png", "magic_shield.png", "wall.png", "bars.plist",
        "upgrade_menu_items.plist", "upgrade_menu_lines.plist", "coin.png", "pause.png",
        "status_bar_tank.png", "skills_line.png", "game_background.png", "skills_menu_background.png",
        "magic_energy.png", "facebook.png", "twitter.png", "leaderboard.png",
        "font/helveticaneueltstdbd.ttf", "en.lproj/Localizable.strings", "enemy/config.xml",
        "mfx/turret_shot.mp3", "mfx/enemy_shot.mp3", "mfx/enemy_explode.mp3", "mfx/strike_explode.mp3",
        "mfx/stop_explode.mp3", "mfx/shield_on.mp3", "mfx/shield_hit.mp3", "mfx/music_game.mp3",
        "mfx/music_menu.mp3"};
    const auto missing = missingFiles(files);
    EXPECT_TRUE(missing.empty()) << "missing in " << kResources << ":" << joined(missing);
}

TEST(Assets, EverySheetHoldsEveryFrameTheGameNames)
{
    // Builds the picture names from the skill ids: "stop_time" becomes "skill_stop_time.png".
    std::vector<std::string> skills;
    for (const char* id : {"wall", "turret_damage", "turret_speed", "magic_energy", "magic_refill",
                           "strike_radius", "strike_delay", "strike_damage", "stop_radius", "stop_delay",
                           "stop_time", "shield_delay", "shield_time"})
        skills.push_back(std::string("skill_") + id + ".png");
    // Frames that must be present in each sheet. The check goes one way: a sheet may hold more
    // frames than are named here.
    const std::map<std::string, std::vector<std::string>> sheets = {
        {"main_menu.plist", {"menu_start.png", "menu_start_selected.png", "menu_rate.png",
                             "menu_rate_selected.png", "menu_more_games.png", "menu_more_games_selected.png"}},
        {"buttons.plist", {"btn_continue.png", "btn_replay.png", "btn_menu.png", "btn_play.png",
                           "btn_turrets.png", "btn_upgrade.png", "btn_buy.png", "btn_equip.png",
                           "btn_skills.png"}},
        {"magic_buttons.plist", {"btn_magic_strike.png", "btn_magic_stop.png", "btn_magic_shield.png"}},
        {"bars.plist", {"bar_blue.png", "bar_green.png", "bar_red.png", "bar_yellow.png"}},
        {"upgrade_menu_items.plist", skills},
        {"upgrade_menu_lines.plist", {"one.png", "triple.png"}},
        {"menu_background.plist", {"menu_background.png"}},
    };
    for (const auto& [sheet, names] : sheets) {
        // A sheet that is absent reads as empty text, so it fails below with its whole list of
        // frames and no texture, and the loop goes on to the next sheet.
        const std::string plist = readFile(kResources / sheet);
        const auto frames = sheetFrames(plist);
        std::vector<std::string> missing;
        for (const auto& name : names)
            if (!frames.count(name))
                missing.push_back(name);
        EXPECT_TRUE(missing.empty()) << sheet << " lacks frames:" << joined(missing);
        const std::string texture = sheetTexture(plist);
        EXPECT_FALSE(texture.empty()) << sheet << " names no texture";
        // The texture name is resolved against the resource folder. An empty name resolves to the
        // folder itself, which is not a regular file, so this check fails too.
        EXPECT_TRUE(fs::is_regular_file(kResources / texture)) << sheet << " texture missing: " << texture;
    }
}

TEST(Assets, EveryTurretAndEnemyKindHasItsPictures)
{
    std::vector<std::string> files;
    // Turret folders are numbered 0 to 5 and hold three pictures each, 18 files in total.
    for (int id = 0; id < 6; ++id)
        for (const char* file : {"turret.png", "bullet.png", "icon.png"})
            files.push_back("turrets/turret_" + std::to_string(id) + "/" + file);
    const auto kinds = enemyKinds();
    // Guards the loop below: with an unreadable config there would be no kinds, and the enemy
    // pictures would pass without one being looked at. As an expectation rather than an assertion
    // it still lets the turret files be checked.
    EXPECT_GE(kinds.size(), 12u) << "enemy/config.xml should define at least twelve kinds";
    for (const auto& kind : kinds)
        for (const char* file : {"body.png", "shadow.png", "bullet.png"})
            files.push_back("enemy/" + kind + "/" + file);
    const auto missing = missingFiles(files);
    EXPECT_TRUE(missing.empty()) << "missing in " << kResources << ":" << joined(missing);
}

TEST(Assets, EnemyDefinitionsPairEveryKindWithABulletAndEndWithTheBoss)
{
    const std::string xml = readFile(kResources / "enemy" / "config.xml");
    // The character after the name must end it, so "<boss" does not match at the start of
    // "<bossbullet". Closing tags are skipped, since their slash comes before the name.
    static const std::regex kElement(R"(<(enemy|bullet|bossbullet|boss)[\s/>])");
    std::vector<std::string> order;
    for (std::sregex_iterator it(xml.begin(), xml.end(), kElement), last; it != last; ++it)
        order.push_back((*it)[1]);
    // Four is one enemy pair plus the boss pair. The test must stop here on less, because size() -
    // 2 below would wrap around for a shorter list.
    ASSERT_GE(order.size(), 4u);
    // Walks the pairs and leaves the last two elements to the boss checks: with 6 elements i takes
    // 0 and 2, and 4 and 5 remain. An odd count cannot pass, since the last but one element would
    // have to be both "bullet" and "boss".
    for (std::size_t i = 0; i + 2 < order.size(); i += 2) {
        EXPECT_EQ(order[i], "enemy") << "element " << i;
        EXPECT_EQ(order[i + 1], "bullet") << "element " << i + 1;
    }
    EXPECT_EQ(order[order.size() - 2], "boss");
    EXPECT_EQ(order.back(), "bossbullet");
}

// Pixels, measured from the image's origin. Signed, so that a negative position in a sheet is kept
// as such and fails the bounds check instead of turning into a large number.
struct FrameRect {
    long x, y, w, h;
};

// Every frame rectangle of a sheet, by name.
std::map<std::string, FrameRect> sheetRects(const std::string& plist)
{
    // Reads the form {{x,y},{w,h}} without spaces: {{2,4},{60,30}} is x 2, y 4, width 60, height
    // 30. A rectangle written in another way is left out of the map, which the test below notices
    // by comparing counts.
    static const std::regex kRect(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(-?\d+),(-?\d+)\},\{(-?\d+),(-?\d+)\}\}</string>)");
    std::map<std::string, FrameRect> rects;
    for (std::sregex_iterator it(plist.begin(), plist.end(), kRect), last; it != last; ++it)
        rects[(*it)[1]] = {std::stol((*it)[2]), std::stol((*it)[3]), std::stol((*it)[4]), std::stol((*it)[5])};
    return rects;
}

// A frame outside its image or overlapping another shows a wrong picture in the game; a tiled
// frame must divide into the cells the game cuts (normal, pressed, disabled side by side, ...).
TEST(Assets, SheetFramesLieApartInsideTheirImageAndDivideIntoTheirTiles)
{
    // Number of cells side by side in each frame of a sheet. A value of 1 means the frame is not
    // cut, and the remainder check then passes for whatever width.
    const std::map<std::string, unsigned> tileColumns = {
        {"main_menu.plist", 1}, {"buttons.plist", 3}, {"magic_buttons.plist", 3}, {"bars.plist", 1},
        {"upgrade_menu_items.plist", 2}, {"upgrade_menu_lines.plist", 1}, {"menu_background.plist", 1}};
    for (const auto& [sheet, columns] : tileColumns) {
        const std::string plist = readFile(kResources / sheet);
        // An unreadable image has size 0x0, so its frames then fail as lying outside it.
        const auto image = pngSize(kResources / sheetTexture(plist));
        const auto rects = sheetRects(plist);
        // The name search does not look at the rectangle's value, so a frame with an unreadable
        // one is in the set but not in the map. Without this comparison it would escape the checks
        // below.
        EXPECT_EQ(rects.size(), sheetFrames(plist).size()) << sheet << " has frames without a readable rectangle";
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            const auto& [name, r] = *it;
            // A frame may reach the image's edge exactly: x 90 with width 10 fits an image 100
            // wide, x 91 does not.
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= long(image.width) &&
                        r.y + r.h <= long(image.height))
                << sheet << ": " << name << " lies outside its " << image.width << "x" << image.height << " image";
            EXPECT_EQ(r.w % columns, 0) << sheet << ": " << name << " width " << r.w << " in " << columns << " tiles";
            // Starts after the current frame, so each pair is compared once and no frame is
            // compared with itself.
            for (auto other = std::next(it); other != rects.end(); ++other) {
                const auto& o = other->second;
                // Two frames are apart if one ends at or before the other's start on either axis.
                // Touching is allowed: x 0 with width 10 and x 10 give 10 <= 10.
                const bool apart = r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << sheet << ": " << name << " overlaps " << other->first;
            }
        }
    }
}

// Tiled pictures must divide into equal cells the way the game cuts them.
TEST(Assets, TiledPicturesDivideIntoTheirCells)
{
    // How one picture is cut: cells across, cells down, and whether a cell must be as wide as it
    // is high.
    struct Tiling {
        std::string file;
        unsigned columns;
        unsigned rows;
        bool squareCells;
    };
    std::vector<Tiling> tilings = {
        {"pause.png", 2, 1, true}, {"sound.png", 2, 1, false}, {"explosion.png", 3, 3, true},
        {"explosion_2.png", 3, 3, true}, {"explosion_shield.png", 3, 3, true},
        {"explosion_ice.png", 5, 2, true}, {"magic_shield.png", 9, 1, false},
        {"magic_effect_stop.png", 4, 1, true}};
    // Turret pictures are cut into four cells one above the other, icons into two square cells
    // side by side.
    for (int id = 0; id < 6; ++id) {
        const std::string dir = "turrets/turret_" + std::to_string(id) + "/";
        tilings.push_back({dir + "turret.png", 1, 4, false});
        tilings.push_back({dir + "icon.png", 2, 1, true});
    }
    // Each enemy body holds two cells, one above the other.
    for (const auto& kind : enemyKinds())
        tilings.push_back({"enemy/" + kind + "/body.png", 1, 2, false});
    for (const auto& t : tilings) {
        const auto size = pngSize(kResources / t.file);
        // Needed before the remainders: an unreadable file has size 0, and 0 divides by every
        // count. The assertion ends the test at the first such file.
        ASSERT_GT(size.width, 0u) << t.file << " is not a readable PNG";
        EXPECT_EQ(size.width % t.columns, 0u) << t.file << " width " << size.width;
        EXPECT_EQ(size.height % t.rows, 0u) << t.file << " height " << size.height;
        if (t.squareCells) {
            // Explosion_ice.png with 5 by 2 cells would pass at 500x200, where a cell is 100x100.
            // The divisions drop remainders, which the two checks above report.
            EXPECT_EQ(size.width / t.columns, size.height / t.rows) << t.file << " cells are not square";
        }
    }
}

// Counts occurrences of "%s" from left to right, going on behind each one found: "%s / %s" gives
// 2. Other percent signs are not counted.
int placeholders(const std::string& text)
{
    int count = 0;
    for (auto at = text.find("%s"); at != std::string::npos; at = text.find("%s", at + 2))
        ++count;
    return count;
}

TEST(Assets, StringsHoldEveryKeyWithItsPlaceholders)
{
    // Keys that must be present, each with the number of "%s" in its text. Further keys in the
    // file are ignored.
    const std::map<std::string, int> keys = {
        {"field.current", 1}, {"field.next", 1}, {"field.format", 1}, {"field.stage", 1},
        {"field.need", 2}, {"field.max", 0}, {"field.damage", 1}, {"field.speed", 1}, {"field.unit.shots", 1}, {"field.unit.rate", 1},
        {"field.equipped", 0}, {"field.format.colon", 1}, {"menu.paused", 0},
        {"menu.level.complete", 0}, {"menu.level.failed", 0}, {"menu.level.stage", 1},
        {"menu.level.kills", 1}, {"menu.level.life", 1}};
    const std::string file = readFile(kResources / "en.lproj" / "Localizable.strings");
    // Also explains failures further down: getline removes only the line feed, and a carriage
    // return left at the end would keep a line from matching kLine, so its key would seem to be
    // missing.
    EXPECT_EQ(file.find('\r'), std::string::npos) << "line ends must be LF only";
    // Accepts one entry per line with a single space on both sides of the equals sign; other
    // lines, such as blank ones or comments, are skipped. The text group runs to the last quote
    // before the semicolon, so escaped quotes inside a text stay part of it.
    static const std::regex kLine(R"re(^"([^"]+)" = "(.*)";$)re");
    std::map<std::string, std::string> texts;
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        // If a key occurs twice, emplace keeps the text of its first line.
        if (std::regex_match(line, match, kLine))
            texts.emplace(match[1], match[2]);
    }
    std::vector<std::string> missing;
    // A wrong placeholder count is reported at once with its text, while absent keys are collected
    // for one message after the loop.
    for (const auto& [key, count] : keys) {
        const auto it = texts.find(key);
        if (it == texts.end())
            missing.push_back(key);
        else
            EXPECT_EQ(placeholders(it->second), count) << key << " = " << it->second;
    }
    EXPECT_TRUE(missing.empty()) << "Localizable.strings lacks keys:" << joined(missing);
}

} // namespace
