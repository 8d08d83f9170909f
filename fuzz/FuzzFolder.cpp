/*
 * Makes one temporary folder per process on first use and writes inputs into it, each replacing
 * the last of the same name.
 */
#include "FuzzFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

std::filesystem::path makeFolder()
{
    // mkdtemp overwrites the X's in place, hence a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "stonewatch-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: cannot make a temporary folder");
        std::abort();
    }
    return pattern;
}

} // namespace

const std::filesystem::path& FuzzFolder::path()
{
    static const std::filesystem::path folder = makeFolder();
    // Registered after `folder` is constructed, so the handler runs before that static is
    // destroyed.
    static const bool cleanup = [] {
        return std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }) == 0;
    }();
    (void)cleanup;
    return folder;
}

std::string FuzzFolder::write(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = path() / name;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes as this statement ends, so the bytes are written out before the
    // path is returned.
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  std::streamsize(size));
    return file.string();
}
