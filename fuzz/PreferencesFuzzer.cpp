// The preferences file of the data folder as the engine reads it: any bytes load without harm
// (a damaged file reads as empty), and any key and value written come back as they were.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "engine/services/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = FuzzFolder::write("preferences.xml", data, size);
    engine::UserDefault& store = engine::UserDefault::instance();
    store.clear();
    store.setFilePath(file);
    store.getBoolForKey("sound", true);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string key = "k" + text; // never the boolean's key
    store.setStringForKey(key, text);
    store.setBoolForKey("sound", size % 2 == 1);
    if (!store.flush()) std::abort();
    store.clear();
    store.setFilePath(file);
    if (store.getStringForKey(key, "absent") != text) std::abort();
    if (store.getBoolForKey("sound", size % 2 == 0) != (size % 2 == 1)) std::abort();
    return 0;
}
