// The desktop command line: the input's lines are the arguments. Whatever they are, the
// outcome is an action, and an error comes with its line while a run has a sane window.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') arguments.emplace_back();
        else arguments.back() += char(data[i]);
    }
    const CommandLine line = CommandLine::parse(arguments);
    if ((line.action == CommandLine::Action::Error) == line.error.empty()) std::abort();
    if (line.action == CommandLine::Action::Run) {
        const HostOptions& o = line.options;
        if (o.width < 1 || o.height < 1 || (o.frames && *o.frames < 1) || (o.stages && *o.stages < 1)) std::abort();
    }
    return 0;
}
