/*
 * Finds the folder for the player's files, proves that it can be written, puts the packaged
 * database there on first start and clears away what broken-off runs left. New files begin under
 * mkstemp() names with a fixed prefix, and removeLeftovers() knows them by that shape and their
 * age alone. prepare() has to come before installDatabase(), which makes its temporary file in the
 * folder and does not create the folder itself. Both report a problem as text, with "" for
 * success.
 */
#include "DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/services/FileUtils.h"

namespace {

// The temporary names of atomic writes: a prefix, then six characters of mkstemp().
constexpr const char* kDatabaseTemporary = ".new-";
constexpr const char* kWriteTest = ".write-test-";
// Must equal the number of X in the mkstemp() templates below, or removeLeftovers() no longer
// recognises their files.
constexpr std::size_t kTemporarySuffix = 6;
// SQLite's journal beside a temporary copy being checked.
constexpr std::string_view kJournal = "-journal";

std::string reason(int error)
{
    return std::strerror(error);
}

// A file descriptor closed on every path out.
class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0) ::close(m_fd);
    }
    // A copy would close the same descriptor a second time, perhaps after its number was given to
    // another file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return m_fd; }
    // For callers that need the result, as a failed close can be the first sign of a failed write.
    // The member is cleared first so that the destructor does not close the descriptor again.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        // Writing nothing counts as failure too, or the loop could go round for ever. A short
        // write is normal and continues with the rest.
        if (written <= 0) return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

// Copies `from` into the open temporary file; false with errno set.
bool copyInto(const std::filesystem::path& from, int fd)
{
    FileHandle source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) return false;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(source.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return false;
        // At the end of the source, the copy is forced to disk before it can get its final name;
        // otherwise a power cut could leave that name on incomplete data.
        if (count == 0) return ::fsync(fd) == 0;
        if (!writeAll(fd, buffer, std::size_t(count))) return false;
    }
}

// link() refuses to replace a file, unlike rename(): a database that appeared meanwhile stays.
// Folders without hard links get the rename.
bool publish(const std::string& temporary, const std::filesystem::path& target)
{
    if (::link(temporary.c_str(), target.c_str()) == 0 || errno == EEXIST) return true;
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

} // namespace

std::filesystem::path DataFolder::defaultPath()
{
#ifdef __linux__
    // Relative values are to be ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / "stonewatch";
    const char* home = std::getenv("HOME");
    if (home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / "stonewatch";
    // The host turns an empty path into a message that asks for HOME, XDG_DATA_HOME or --data-dir.
    return {};
#else
    // Each system's own place for a program's files (it makes the folder).
    char* folder = SDL_GetPrefPath("", "stonewatch");
    if (!folder) return {};
    const std::filesystem::path path(folder);
    // SDL hands over ownership of the string, and `path` has its own copy by now.
    SDL_free(folder);
    return path;
#endif
}

void DataFolder::removeLeftovers() const
{
    // Another instance of the game may be writing its own right now: leave young files alone.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1);
    const std::string prefixes[] = {databasePath().filename().string() + kDatabaseTemporary,
                                    preferencesPath().filename().string() + engine::FileUtils::kTemporaryInfix, kWriteTest};
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool leftover = std::any_of(std::begin(prefixes), std::end(prefixes), [&](const std::string& prefix) {
            if (name.compare(0, prefix.size(), prefix) != 0) return false;
            const std::string_view rest = std::string_view(name).substr(prefix.size());
            // The length must match exactly: "stonewatch.db.new-a1B2c3" leaves 6 characters and
            // the same name with "-journal" leaves 14, so both match, while
            // "stonewatch.db.new-old" leaves 3 and is kept.
            return rest.size() == kTemporarySuffix
                || (rest.size() == kTemporarySuffix + kJournal.size() && rest.substr(kTemporarySuffix) == kJournal);
        });
        std::error_code ignored;
        if (leftover && entry.is_regular_file(ignored) && entry.last_write_time(ignored) < old)
            std::filesystem::remove(entry.path(), ignored);
    }
}

std::string DataFolder::prepare() const
{
    const std::string name = "stonewatch: cannot use the data folder " + m_folder.string() + ": ";
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error) return name + error.message();
    if (!std::filesystem::is_directory(m_folder, error)) return name + "it is not a folder";
    // mkstemp() writes the chosen name over the X's, so the string cannot be const. Creating a
    // real file also finds what permission bits do not show, such as a read-only file system.
    std::string probe = (m_folder / (std::string(kWriteTest) + "XXXXXX")).string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return name + reason(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return "";
}

std::string DataFolder::installDatabase(const std::filesystem::path& packaged, const DatabaseCheck& check) const
{
    const std::filesystem::path target = databasePath();
    std::error_code error;
    // symlink_status() does not follow links, so even a link to a missing file counts as the
    // player's own database and is left alone.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) return "";

    // Placed beside the target so that link() and rename() stay within one file system.
    std::string temporary = target.string() + kDatabaseTemporary + "XXXXXX";
    FileHandle fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) return "stonewatch: cannot write " + target.string() + ": " + reason(errno);
    const bool copied = copyInto(packaged, fd.get());
    // Saved at once, because the calls that follow may change errno.
    const int copyError = errno;
    const bool closed = fd.close();
    const std::string problem = copied && closed ? check(temporary) : "";
    // Each step runs only if those before it succeeded, so an unchecked copy does not get the
    // final name. The unlink below suits every outcome: after link() it drops the second name of
    // the same file, after rename() it finds nothing, and after a failure it removes the copy.
    const bool linked = copied && closed && problem.empty() && publish(temporary, target);
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!copied) return "stonewatch: cannot copy the packaged database " + packaged.string() + ": " + reason(copyError);
    if (!problem.empty()) return "stonewatch: damaged installation: the packaged database " + packaged.string() + ": " + problem;
    if (!linked) return "stonewatch: cannot write " + target.string() + ": " + reason(closed ? linkError : copyError);
    return "";
}
