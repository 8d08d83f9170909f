// The SAX parser on any text: every end of an element it reports closes the element it
// reported last as open, and a text it accepts leaves no element open.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services/SaxParser.h"

namespace {

class NestingChecker : public engine::SaxDelegator {
public:
    std::vector<std::string> open;

    void startElement(const char* name, const char** attributes) override
    {
        for (const char** pair = attributes; pair && *pair; pair += 2)
            if (!pair[1]) std::abort(); // every attribute name has a value
        open.emplace_back(name);
    }
    void endElement(const char* name) override
    {
        if (open.empty() || open.back() != name) std::abort();
        open.pop_back();
    }
    void textHandler(const char* text, int length) override
    {
        if (length < 0 || (length > 0 && !text)) std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::SaxParser parser;
    NestingChecker checker;
    parser.init("UTF-8");
    parser.setDelegator(&checker);
    const bool parsed = parser.parseText(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed != parser.lastError().empty()) std::abort();
    if (parsed && !checker.open.empty()) std::abort();
    return 0;
}
