/*
 * Turns the program's arguments into options to run with, a request for help or the version, or
 * one line saying what is wrong. parse() walks the arguments once and looks each name up in two
 * tables, first the flags, then the options with a value; the entry it finds writes straight into
 * the HostOptions being built. Readers answer with text, where "" means success, and failure()
 * turns anything else into the final error. A new option needs a table entry and a line in
 * usage(), since nothing ties the two together.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>
#include <map>

namespace {

// Longest side we accept; SDL and the GPU refuse far less, this only keeps numbers sane.
constexpr long kMaxWindowSide = 16384;

// Succeeds only when the whole text is one number from `least` to `most`. std::from_chars skips no
// spaces and takes no leading plus sign, so " 5" and "+5" fail. `value` may be overwritten even
// when the answer is false: "12x" leaves 12 in it, so callers must look at the result first.
template <typename Number>
bool parseNumber(const std::string& text, Number& value, Number least, Number most)
{
    const char* end = text.data() + text.size();
    auto [stop, problem] = std::from_chars(text.data(), end, value);
    return problem == std::errc() && stop == end && value >= least && value <= most;
}

// Digits only, not all of them 0: a positive number of any size.
bool isPositiveNumber(const std::string& text)
{
    // all_of() is true for empty text, so it is the second test that refuses it; "007" passes and
    // "000" does not. The parameter is unsigned char because isdigit() must not get a negative
    // value.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); })
        && text.find_first_not_of('0') != std::string::npos;
}

// "" or what is wrong: the form, or a side beyond what we accept.
std::string readWindowSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x: "800x600x2" gives "800" and "600x2", and the second fails the digit
    // test. Without an x both parts stay empty and fail there too.
    const auto x = text.find('x');
    const std::string w = x == std::string::npos ? "" : text.substr(0, x);
    const std::string h = x == std::string::npos ? "" : text.substr(x + 1);
    if (!isPositiveNumber(w) || !isPositiveNumber(h))
        return "the window size must be WxH, two positive numbers";
    // Both sides are known to be positive digits here, so a failure can only mean too large, even
    // for a number that overflows int.
    if (!parseNumber(w, width, 1, int(kMaxWindowSide)) || !parseNumber(h, height, 1, int(kMaxWindowSide)))
        return "the window size is too large: each side is at most " + std::to_string(kMaxWindowSide);
    return "";
}

// Ignores case, so "shot.PNG" passes; a bare ".png" is refused for want of a name before it.
bool endsWithPng(const std::string& path)
{
    if (path.size() <= 4) return false;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png";
}

using ValueReader = std::function<std::string(const std::string& value, HostOptions& options)>;

// Each reader stores the value and returns "" or the problem with it.
const std::map<std::string, ValueReader>& valueOptions()
{
    static const std::map<std::string, ValueReader> readers = {
        {"--window", [](const std::string& v, HostOptions& o) {
             return readWindowSize(v, o.width, o.height);
         }},
        {"--data-dir", [](const std::string& v, HostOptions& o) {
             o.dataDir = v;
             return v.empty() ? "the data folder must not be empty" : "";
         }},
        {"--resources", [](const std::string& v, HostOptions& o) {
             o.resourcesDir = v;
             return v.empty() ? "the resources folder must not be empty" : "";
         }},
        {"--frames", [](const std::string& v, HostOptions& o) {
             // 64 bits wide everywhere: `long` has 32 bits on some systems.
             std::int64_t frames = 0;
             // The upper bound is 2 to the 40th, so the 1 must be 64 bits wide before the shift; a
             // 32-bit int could not hold the result.
             if (!parseNumber(v, frames, std::int64_t(1), std::int64_t(1) << 40)) return "the number of frames must be a positive number";
             o.frames = frames;
             return "";
         }},
        {"--screenshot", [](const std::string& v, HostOptions& o) {
             o.screenshot = v;
             return endsWithPng(v) ? "" : "the screenshot must be a .png file";
         }},
        {"--stages", [](const std::string& v, HostOptions& o) {
             int stages = 0;
             if (!parseNumber(v, stages, 1, 1 << 30)) return "the number of stages must be a positive number";
             o.stages = stages;
             return "";
         }},
        {"--player", [](const std::string& v, HostOptions& o) {
             if (v == "perfect") o.player = PlayerKind::Perfect;
             else if (v == "human") o.player = PlayerKind::Human;
             else return "the player must be perfect or human";
             return "";
         }},
        {"--seed", [](const std::string& v, HostOptions& o) {
             std::uint32_t seed = 0;
             // For an unsigned type from_chars refuses a minus sign, so "-1" is an error instead
             // of wrapping round to 4294967295. 0 is a valid seed, distinct from no seed because
             // the option is a std::optional.
             if (!parseNumber(v, seed, std::uint32_t(0), UINT32_MAX))
                 return "the seed must be a number from 0 to 4294967295";
             o.seed = seed;
             return "";
         }},
    };
    return readers;
}

const std::map<std::string, std::function<void(HostOptions&)>>& flagOptions()
{
    static const std::map<std::string, std::function<void(HostOptions&)>> flags = {
        {"--fullscreen", [](HostOptions& o) { o.fullscreen = true; }},
        {"--headless", [](HostOptions& o) { o.headless = true; }},
        {"--autoplay", [](HostOptions& o) { o.autoplay = true; }},
        {"--no-links", [](HostOptions& o) { o.links = false; }},
    };
    return flags;
}

// Starts from a fresh CommandLine, so options stored before the error, even by the reader that
// then refused its value, do not reach the caller.
CommandLine failure(const std::string& problem)
{
    CommandLine result;
    result.action = CommandLine::Action::Error;
    result.error = "stonewatch: " + problem + " (see --help)";
    return result;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments)
{
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Answers at once: arguments after this one are not looked at, but a mistake before it has
        // already ended the parse with an error.
        if (argument == "--help" || argument == "-h") {
            result.action = Action::Help;
            return result;
        }
        if (argument == "--version") {
            result.action = Action::Version;
            return result;
        }
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        if (auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (equals != std::string::npos) return failure("the option " + name + " takes no value");
            flag->second(result.options);
            continue;
        }
        auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            return failure(argument.rfind("-", 0) == 0 ? "unknown option " + name
                                                       : "unexpected argument \"" + argument + "\"");
        }
        std::string value;
        // Only the first "=" separates, so "--data-dir=/a=b" gives "/a=b", and "--data-dir=" gives
        // an empty value for the reader to refuse. In the other form the next argument is taken
        // even if it begins with a dash, and ++i keeps the loop from reading it again.
        if (equals != std::string::npos) value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size()) value = arguments[++i];
        else return failure("the option " + name + " needs a value");
        if (const std::string problem = reader->second(value, result.options); !problem.empty())
            return failure(name + " \"" + value + "\": " + problem);
    }
    return result;
}

std::string CommandLine::usage()
{
    // The 1280x720 in this text repeats the defaults of HostOptions; change both together.
    return "Usage: stonewatch [options]\n"
           "Defend the wall: the turret turns toward the mouse or finger and fires while it is down.\n"
           "\n"
           "  --window WxH         window size in pixels (default 1280x720)\n"
           "  --fullscreen         fill the screen\n"
           "  --data-dir DIR       where progress is kept (default $XDG_DATA_HOME/stonewatch,\n"
           "                       else ~/.local/share/stonewatch)\n"
           "  --resources DIR      the game's files (default: the installed ones)\n"
           "  --headless           no window and no sound; draws off-screen\n"
           "  --frames N           stop after N frames of 1/60 s\n"
           "  --screenshot FILE.png  write the last frame as PNG\n"
           "  --autoplay           let the built-in player play\n"
           "  --stages N           stop the built-in player after N stages\n"
           "  --player perfect|human  the built-in player: aims at once and exactly (default),\n"
           "                       or with a person's reaction time, aim spread and hesitation\n"
           "  --seed N             seed the random shuffles, for repeatable runs\n"
           "  --no-links           do not open web links\n"
           "  --help               show the options\n"
           "  --version            show the version\n"
           "\n"
           "Mouse button or finger: the finger. Escape: back.\n";
}
