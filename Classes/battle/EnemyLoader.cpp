/*
 * Turns the enemy definition file into a list of kinds and one boss record. The SAX parser calls
 * back into this object for each opening tag, and startElement fills the records from the tag's
 * attributes alone. Bullets attach to the record opened before them, so the order of elements in
 * the file matters. After the parse, checkComplete either accepts the whole result or throws.
 */
#include "battle/EnemyLoader.h"

#include <cstdlib>
#include <cstring>

#include "engine/services/FileUtils.h"
#include "shell/StartupError.h"

namespace {

constexpr const char* kDefinitionFile = "enemy/config.xml";

float floatValue(const std::string& name, const EnemyLoader::AttributeMap& map)
{
    // A missing attribute or text that is no number reads as 0, and trailing text is ignored:
    // "2.5s" gives 2.5.
    return static_cast<float>(std::atof(EnemyLoader::valueForKey(name, &map).c_str()));
}

int intValue(const std::string& name, const EnemyLoader::AttributeMap& map)
{
    // Stops at the first character that is no digit, so "3.9" gives 3.
    return std::atoi(EnemyLoader::valueForKey(name, &map).c_str());
}

} // namespace

EnemyLoader* EnemyLoader::create()
{
    return engine::createAutoreleased<EnemyLoader>();
}

bool EnemyLoader::init()
{
    return true;
}

const std::vector<EnemyData>& EnemyLoader::parse()
{
    return parseFile(engine::FileUtils::fullPathForFilename(kDefinitionFile));
}

const std::vector<EnemyData>& EnemyLoader::parseFile(const std::string& fullPath)
{
    // The parse runs first, as the argument, so the check sees the filled lists. The reference
    // returned below points into this loader and its contents change with the next parse.
    checkComplete(fullPath, parseXMLFile(fullPath));
    return m_enemies;
}

bool EnemyLoader::parseXMLFile(const std::string& fullPath)
{
    // Without this a second parse would add to the first file's kinds. A parse that fails midway
    // still leaves the kinds read up to the error.
    m_enemies.clear();
    m_boss.reset();
    engine::SaxParser parser;
    if (!parser.init("UTF-8")) {
        m_parseError = "the XML parser cannot read UTF-8";
        return false;
    }
    parser.setDelegator(this);
    const bool parsed = parser.parse(fullPath);
    m_parseError = parsed ? "" : parser.lastError();
    // checkComplete takes an empty message as success, so a failed parse must always carry some
    // text.
    if (!parsed && m_parseError.empty()) m_parseError = "cannot be read";
    return parsed;
}

// The battle uses every kind's bullet and the boss with its bullet without checking, so a
// file lacking any of them cannot start the game.
void EnemyLoader::checkComplete(const std::string& fullPath, bool parsed) const
{
    // Holds the first problem found; each later check runs only while it is empty, so the parser's
    // own error wins over the gaps it caused.
    std::string problem = parsed ? "" : m_parseError;
    if (problem.empty() && m_enemies.empty()) problem = "no \"enemy\" element";
    for (const auto& enemy : m_enemies) {
        // The name is the folder of the kind's pictures.
        if (problem.empty() && !engine::FileUtils::isConfinedName(enemy.getName()))
            problem = "enemy name \"" + enemy.getName() + "\" leaves the enemy folder";
        if (problem.empty() && !enemy.getBulletData())
            problem = "enemy \"" + enemy.getName() + "\" has no \"bullet\" element";
    }
    if (problem.empty() && !m_boss) problem = "no \"boss\" element";
    // Reading m_boss is valid here: had it been empty, the check above would have set a problem.
    if (problem.empty() && !m_boss->getBulletData()) problem = "no \"bossbullet\" element after the boss";
    if (!problem.empty())
        throw StartupError("enemy definitions " + fullPath + ": " + problem, ExitStatus::kBadInput);
}

const EnemyData* EnemyLoader::getBossEnemyData() const
{
    // Points into the loader itself, so the next parse ends its validity.
    return m_boss ? &*m_boss : nullptr;
}

const std::vector<EnemyData>& EnemyLoader::getEnemies() const
{
    return m_enemies;
}

void EnemyLoader::startElement(const char* name, const char** attributes)
{
    AttributeMap map;
    // Names and values alternate up to a null name: {"name", "a", "coins", "5", null} gives two
    // entries.
    for (const char** pair = attributes; pair && pair[0]; pair += 2)
        map.emplace(pair[0], pair[1] ? pair[1] : ""); // emplace keeps the first occurrence

    if (std::strcmp(name, "enemy") == 0) {
        EnemyData enemy;
        enemy.setName(valueForKey("name", &map));
        enemy.setEnergy(floatValue("energy", map));
        enemy.setMoveTime(floatValue("moveTime", map));
        enemy.setDistance(floatValue("distance", map));
        enemy.setFireDelay(floatValue("fireDelay", map));
        enemy.setCoins(intValue("coins", map));
        enemy.setWidth(floatValue("width", map));
        enemy.setHeight(floatValue("height", map));
        m_enemies.push_back(enemy);
    } else if (std::strcmp(name, "bullet") == 0) {
        if (m_enemies.empty()) return; // a bullet before any enemy belongs to no kind
        BulletData bullet;
        bullet.setDamage(floatValue("damage", map));
        bullet.setMoveTime(floatValue("moveTime", map));
        bullet.setWidth(floatValue("width", map));
        bullet.setHeight(floatValue("height", map));
        // Goes to the latest kind, whether the tag is nested in it or follows it; a second bullet
        // replaces the first.
        m_enemies.back().setBulletData(bullet);
    } else if (std::strcmp(name, "boss") == 0) {
        // A later boss replaces an earlier one together with its bullet. Name, size and boss flag
        // are not read here and keep their defaults.
        m_boss.emplace();
        m_boss->setEnergy(floatValue("energy", map));
        m_boss->setMoveTime(floatValue("moveTime", map));
        m_boss->setDistance(floatValue("distance", map));
        m_boss->setFireDelay(floatValue("fireDelay", map));
        m_boss->setCoins(intValue("coins", map));
    } else if (std::strcmp(name, "bossbullet") == 0) {
        // A boss bullet ahead of its boss is dropped, and checkComplete then reports it as
        // missing.
        if (!m_boss) return;
        BulletData bullet;
        bullet.setDamage(floatValue("damage", map));
        bullet.setMoveTime(floatValue("moveTime", map));
        m_boss->setBulletData(bullet);
    }
}

void EnemyLoader::endElement(const char*) {}

void EnemyLoader::textHandler(const char*, int) {}

std::string EnemyLoader::valueForKey(const std::string& name, const AttributeMap* map)
{
    if (!map) return "";
    auto found = map->find(name);
    return found == map->end() ? "" : found->second;
}
