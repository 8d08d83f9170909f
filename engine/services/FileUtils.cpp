#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

std::string& rootFolder()
{
    static std::string folder;
    return folder;
}

bool writeAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder entry itself is on disk.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void FileUtils::setResourceRoot(const std::string& folder)
{
    // Kept absolute: loaders hand full paths back in (a sheet names its image), and a full
    // path under a relative root would be joined to the root a second time.
    rootFolder() = folder.empty() ? folder : std::filesystem::absolute(folder).string();
}

const std::string& FileUtils::resourceRoot()
{
    return rootFolder();
}

std::string FileUtils::fullPathForFilename(const std::string& relativePath)
{
    const std::filesystem::path path(relativePath);
    if (path.is_absolute() || rootFolder().empty()) return relativePath;
    return (std::filesystem::path(rootFolder()) / path).string();
}

bool FileUtils::isConfinedName(const std::string& name)
{
    if (name.find('\0') != std::string::npos) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    return std::none_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

bool FileUtils::fileExists(const std::string& fullPath)
{
    std::error_code error;
    return std::filesystem::is_regular_file(fullPath, error);
}

std::optional<std::string> FileUtils::readFile(const std::string& fullPath)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fullPath.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return std::nullopt;
    std::string content;
    char buffer[64 * 1024];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        content.append(buffer, count);
    }
    // A folder opens but fails to read: that is not a file's content.
    if (std::ferror(file.get())) return std::nullopt;
    return content;
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& content)
{
    const std::filesystem::path target(fullPath);
    // The temporary file sits beside the target so that the rename never crosses devices.
    std::string temporary = fullPath + kTemporaryInfix + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    const bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), fullPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

} // namespace engine
