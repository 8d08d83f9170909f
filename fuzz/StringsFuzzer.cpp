// The strings file as the game reads it: any bytes in "en.lproj/Localizable.strings".
#include <cstdint>

#include "FuzzFolder.h"
#include "engine/services/FileUtils.h"
#include "shell/LocalizedString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool rooted = [] {
        engine::FileUtils::setResourceRoot(FuzzFolder::path().string());
        return true;
    }();
    (void)rooted;
    FuzzFolder::write("en.lproj/Localizable.strings", data, size);
    resetLocalizedStrings();
    localizedString("field.stage"); // reads the file
    localizedString("");            // answered from the table
    return 0;
}
