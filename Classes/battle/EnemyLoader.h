#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/EnemyData.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/services/SaxParser.h"

/// Reads the enemy kinds, their bullets and the boss template from "enemy/config.xml".
class EnemyLoader : public engine::Object, public engine::SaxDelegator {
public:
    static EnemyLoader* create();
    bool init();

    /// Reads the packaged definitions; throws `StartupError` naming the file when it is
    /// missing, unreadable, has no enemy kind, a kind without bullet, or no boss with its bullet.
    const std::vector<EnemyData>& parse();
    /// The same for a file at a full path (tests use their own files).
    const std::vector<EnemyData>& parseFile(const std::string& fullPath);
    /// False when the parser cannot start or the file cannot be read or parsed.
    bool parseXMLFile(const std::string& fullPath);
    /// Null when the file had no boss element.
    const EnemyData* getBossEnemyData() const;
    const std::vector<EnemyData>& getEnemies() const;

    void startElement(const char* name, const char** attributes) override;
    void endElement(const char* name) override;
    void textHandler(const char* text, int length) override;

    using AttributeMap = std::map<std::string, std::string>;
    /// The value under `name`, or "" when the map is null or has no such key.
    static std::string valueForKey(const std::string& name, const AttributeMap* map);

private:
    void checkComplete(const std::string& fullPath, bool parsed) const;

    std::vector<EnemyData> m_enemies;
    std::optional<EnemyData> m_boss;
    std::string m_parseError;
};
