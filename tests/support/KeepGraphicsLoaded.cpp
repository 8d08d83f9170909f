// Linked into sanitized test programs only; tools/cmake/KeepGraphicsLoaded.cmake says why.
#include <dlfcn.h>

#include <algorithm>
#include <string>

namespace {

// Loaded before main and never unloaded, whatever SDL does with them later.
const bool kGraphicsKept = [] {
    const std::string libraries = STONEWATCH_GRAPHICS_LIBRARIES;
    for (std::size_t start = 0; start < libraries.size();) {
        const std::size_t end = std::min(libraries.find(':', start), libraries.size());
        dlopen(libraries.substr(start, end - start).c_str(), RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        start = end + 1;
    }
    return true;
}();

} // namespace
