/*
 * Pins down how enemy definitions are read from XML and which incomplete files stop the start. The
 * rule table writes small documents and uses parseXMLFile, which accepts gaps and leaves them as
 * zero, empty or null. The broken table uses parseFile, which also demands a complete set and
 * throws StartupError otherwise. Both write their text into the test's data folder. The last test
 * reads the packaged definitions through parse.
 */
#include <fstream>
#include <functional>

#include "support/HeadlessFixture.h"

#include "battle/EnemyLoader.h"
#include "shell/StartupError.h"

namespace {

// Wraps the body in the declaration and a single root element, as a well-formed document needs, so
// that a case lists just the elements it is about.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<enemies>" + body + "</enemies>";
}

} // namespace

class EnemyLoaderTest : public HeadlessTest {
protected:
    std::string writeFile(const std::string& text)
    {
        const auto path = dataDir() / "config.xml";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is handed to a parser.
        std::ofstream(path) << text;
        return path.string();
    }

    engine::Ref<EnemyLoader> m_loader = EnemyLoader::create();
};

// One row of the rule table. The check runs after a successful parse; an ASSERT that fails inside
// it leaves the check only, which is enough because nothing follows it in the test.
struct RuleCase {
    const char* rule;
    const char* body;
    std::function<void(const EnemyLoader&)> check;
};

class EnemyLoaderRuleTest : public EnemyLoaderTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(EnemyLoaderRuleTest, ReadsTheElementsAsTheRuleSays)
{
    const RuleCase& c = GetParam();
    // The checks index into the parsed enemies, so a failed parse has to end the test here.
    ASSERT_TRUE(m_loader->parseXMLFile(writeFile(document(c.body)))) << c.rule;
    c.check(*m_loader);
}

// Adjacent raw strings in a row join into one body, so the order of elements across them matters:
// a bullet is tied to what came before it.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyLoaderRuleTest,
    ::testing::Values(
        RuleCase{"every attribute",
                 R"(<enemy name="orc" energy="4.5" moveTime="14" distance="0.55" fireDelay="3.2" coins="2" width="34" height="40"/>)"
                 R"(<bullet damage="3" moveTime="2" width="10" height="5"/><boss energy="60" moveTime="30" distance="0.75" fireDelay="3" coins="20"/>)"
                 R"(<bossbullet damage="15" moveTime="2.5"/>)",
                 [](const EnemyLoader& l) {
                     // Stops the check before the index below could reach past the end.
                     ASSERT_EQ(l.getEnemies().size(), 1u);
                     const EnemyData& e = l.getEnemies()[0];
                     EXPECT_EQ(e.getName(), "orc");
                     EXPECT_FLOAT_EQ(e.getEnergy(), 4.5f);
                     EXPECT_FLOAT_EQ(e.getMoveTime(), 14);
                     EXPECT_FLOAT_EQ(e.getDistance(), 0.55f);
                     EXPECT_FLOAT_EQ(e.getFireDelay(), 3.2f);
                     EXPECT_EQ(e.getCoins(), 2);
                     EXPECT_FLOAT_EQ(e.getWidth(), 34);
                     EXPECT_FLOAT_EQ(e.getHeight(), 40);
                     EXPECT_FALSE(e.getIsBoss());
                     const BulletData* b = e.getBulletData();
                     ASSERT_NE(b, nullptr);
                     EXPECT_FLOAT_EQ(b->getDamage(), 3);
                     EXPECT_FLOAT_EQ(b->getMoveTime(), 2);
                     EXPECT_FLOAT_EQ(b->getWidth(), 10);
                     EXPECT_FLOAT_EQ(b->getHeight(), 5);
                     const EnemyData* boss = l.getBossEnemyData();
                     ASSERT_NE(boss, nullptr);
                     EXPECT_FLOAT_EQ(boss->getEnergy(), 60);
                     EXPECT_EQ(boss->getCoins(), 20);
                     // The boss element carries no name, and the bossbullet no width, so they read
                     // as empty and 0 like gaps in an ordinary enemy.
                     EXPECT_EQ(boss->getName(), "");
                     EXPECT_FLOAT_EQ(boss->getBulletData()->getDamage(), 15);
                     EXPECT_FLOAT_EQ(boss->getBulletData()->getWidth(), 0);
                 }},
        RuleCase{"missing attributes read as 0 and empty", R"(<enemy energy="5"/>)",
                 [](const EnemyLoader& l) {
                     ASSERT_EQ(l.getEnemies().size(), 1u);
                     EXPECT_EQ(l.getEnemies()[0].getCoins(), 0);
                     EXPECT_EQ(l.getEnemies()[0].getName(), "");
                     // Without a bullet or boss element the pointers stay null, so callers of
                     // parseXMLFile must test them before use.
                     EXPECT_EQ(l.getEnemies()[0].getBulletData(), nullptr);
                     EXPECT_EQ(l.getBossEnemyData(), nullptr);
                 }},
        RuleCase{"numbers are leading decimals", R"(<enemy energy="12abc" coins="7.9"/><enemy energy="abc" coins="x"/>)",
                 [](const EnemyLoader& l) {
                     ASSERT_EQ(l.getEnemies().size(), 2u);
                     // Reading stops at the first character that does not fit: "12abc" gives 12,
                     // "7.9" as a whole number gives 7 with the fraction cut off, and text with no
                     // leading digits gives 0 rather than an error.
                     EXPECT_FLOAT_EQ(l.getEnemies()[0].getEnergy(), 12);
                     EXPECT_EQ(l.getEnemies()[0].getCoins(), 7);
                     EXPECT_FLOAT_EQ(l.getEnemies()[1].getEnergy(), 0);
                     EXPECT_EQ(l.getEnemies()[1].getCoins(), 0);
                 }},
        RuleCase{"a bullet belongs to the last enemy so far",
                 R"(<enemy name="a"/><enemy name="b"/><bullet damage="2"/><bullet damage="3"/>)",
                 [](const EnemyLoader& l) {
                     // Both bullets come after "b", so "a" stays without one, and the later damage
                     // of 3 replaces the 2.
                     EXPECT_EQ(l.getEnemies()[0].getBulletData(), nullptr);
                     EXPECT_FLOAT_EQ(l.getEnemies()[1].getBulletData()->getDamage(), 3);
                 }},
        RuleCase{"a second boss replaces the first", R"(<boss energy="9"/><bossbullet damage="2"/><boss energy="11"/>)",
                 [](const EnemyLoader& l) {
                     EXPECT_FLOAT_EQ(l.getBossEnemyData()->getEnergy(), 11);
                     // The new boss starts from nothing: the bullet with damage 2 belonged to the
                     // first boss and goes with it.
                     EXPECT_EQ(l.getBossEnemyData()->getBulletData(), nullptr);
                 }},
        RuleCase{"a boss bullet before any boss is ignored", R"(<bossbullet damage="7"/><boss energy="9"/>)",
                 [](const EnemyLoader& l) { EXPECT_EQ(l.getBossEnemyData()->getBulletData(), nullptr); }},
        RuleCase{"elements count at any depth, names are case-sensitive, text is ignored",
                 R"(<group>text<deep><enemy name="n"/></deep></group><Enemy name="x"/><other/>)",
                 [](const EnemyLoader& l) {
                     // Of the three candidates only the nested "enemy" counts; "Enemy" differs in
                     // case and "other" is no known element.
                     ASSERT_EQ(l.getEnemies().size(), 1u);
                     EXPECT_EQ(l.getEnemies()[0].getName(), "n");
                 }}));

TEST_F(EnemyLoaderTest, FirstOfTwoEqualAttributesCounts)
{
    // Names and values alternate and a null ends the list. The parser callback is called directly
    // because well-formed XML may not repeat an attribute within an element, so no file could
    // bring this case.
    const char* attributes[] = {"name", "first", "name", "second", nullptr};
    m_loader->startElement("enemy", attributes);
    ASSERT_EQ(m_loader->getEnemies().size(), 1u);
    EXPECT_EQ(m_loader->getEnemies()[0].getName(), "first");
    // A null list stands for an element without attributes and must be accepted.
    EXPECT_EQ(EnemyLoader::valueForKey("name", nullptr), "");
}

// One row of the table of refused files: text expected in the error message, and the document that
// provokes it.
struct BrokenCase {
    const char* problem;
    const char* text; // null: no file at all
};

class EnemyLoaderBrokenTest : public EnemyLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(EnemyLoaderBrokenTest, StopsStartUpNamingTheFile)
{
    const BrokenCase& c = GetParam();
    // The absent file gets a name that writeFile does not use, so nothing can be found there.
    const std::string path = c.text ? writeFile(c.text) : (dataDir() / "absent.xml").string();
    try {
        m_loader->parseFile(path);
        // Reached only when parseFile returns normally, which would mean that the broken file was
        // accepted. An exception of another type passes the handler below and fails the test as
        // well.
        FAIL() << c.problem;
    } catch (const StartupError& error) {
        EXPECT_EQ(error.exitCode(), ExitStatus::kBadInput);
        const std::string message = error.what();
        // The message must name the file, so that whoever reads it knows which one to mend.
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        // The host promises one line on standard error for bad input, so the message may not
        // contain a line break.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

// Apart from the absent and the unclosed file, each document has a single gap with the other parts
// present, so the message can only be about that one. For instance "a" without a bullet still
// comes with a boss and its bullet. The two folder cases are complete and differ only in the name:
// one climbs out with "..", the other is an absolute path.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyLoaderBrokenTest,
    ::testing::Values(
        BrokenCase{"", nullptr}, BrokenCase{"", "<enemies><enemy name=\"a\">"},
        BrokenCase{"no \"enemy\"", "<enemies><boss energy=\"1\"/><bossbullet damage=\"1\"/></enemies>"},
        BrokenCase{"\"a\" has no \"bullet\"", "<enemies><enemy name=\"a\"/><boss/><bossbullet/></enemies>"},
        BrokenCase{"no \"boss\"", "<enemies><enemy name=\"a\"/><bullet/></enemies>"},
        BrokenCase{"\"../../secret\" leaves the enemy folder",
                   "<enemies><enemy name=\"../../secret\"/><bullet/><boss/><bossbullet/></enemies>"},
        BrokenCase{"\"/etc\" leaves the enemy folder", "<enemies><enemy name=\"/etc\"/><bullet/><boss/><bossbullet/></enemies>"},
        BrokenCase{"no \"bossbullet\"", "<enemies><enemy name=\"a\"/><bullet/><boss/></enemies>"}));

TEST_F(EnemyLoaderTest, PackagedDefinitionsBuildABattle)
{
    const auto& kinds = m_loader->parse();
    EXPECT_GE(kinds.size(), 7u); // stage 1 draws from the first seven
    // Ends the test on a missing boss, since the next line reads through the pointer.
    ASSERT_NE(m_loader->getBossEnemyData(), nullptr);
    EXPECT_NE(m_loader->getBossEnemyData()->getBulletData(), nullptr);
}
