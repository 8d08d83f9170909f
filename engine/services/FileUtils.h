#pragma once

#include <optional>
#include <string>

namespace engine {

/// Packaged files: the game's read-only resources live under one root folder.
class FileUtils {
public:
    static void setResourceRoot(const std::string& folder);
    static const std::string& resourceRoot();

    /// Full path of a packaged file given relative to the root ("enemy/config.xml").
    /// An absolute path is returned unchanged.
    static std::string fullPathForFilename(const std::string& relativePath);
    static bool fileExists(const std::string& fullPath);
    /// True for a relative name that stays inside the folder it is joined to: not absolute, no
    /// ".." among its parts, no NUL byte. Names read from resource files are held to this.
    static bool isConfinedName(const std::string& name);
    /// Whole content of a file, or nothing when it cannot be read.
    static std::optional<std::string> readFile(const std::string& fullPath);
    /// Writes `content` to `fullPath` atomically: a temporary file beside it (`fullPath`, this
    /// infix and six characters), flushed, then renamed.
    static constexpr const char* kTemporaryInfix = ".tmp";
    static bool writeFileAtomically(const std::string& fullPath, const std::string& content);
};

} // namespace engine
