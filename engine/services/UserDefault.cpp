#include "engine/services/UserDefault.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/core/Threads.h"
#include "engine/services/FileUtils.h"

namespace engine {

// The store file: a header line, then one "key=value" line per entry, both sides escaped so
// that any text survives (backslash, '=', line breaks and control bytes). Every line ends
// with a newline, so a cut-off file is recognised as damaged.
namespace {

const std::string kHeader = "stonewatch-preferences 1";
const char* const kHexDigits = "0123456789abcdef";

std::string escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '=': out += "\\="; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\x";
                out += kHexDigits[byte >> 4];
                out += kHexDigits[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// One entry line split into its unescaped key and value; an error text when malformed.
struct ParsedLine {
    std::string key;
    std::string value;
    std::string error;
};

ParsedLine parseLine(const std::string& line)
{
    ParsedLine parsed;
    std::string* side = &parsed.key;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '=') {
            if (side == &parsed.value) return {{}, {}, "unescaped '='"};
            side = &parsed.value;
            continue;
        }
        if (c != '\\') {
            *side += c;
            continue;
        }
        if (++i == line.size()) return {{}, {}, "escape at end of line"};
        switch (line[i]) {
        case '\\': *side += '\\'; break;
        case '=': *side += '='; break;
        case 'n': *side += '\n'; break;
        case 'r': *side += '\r'; break;
        case 't': *side += '\t'; break;
        case 'x': {
            const int high = i + 2 < line.size() ? hexValue(line[i + 1]) : -1;
            const int low = high >= 0 ? hexValue(line[i + 2]) : -1;
            if (low < 0) return {{}, {}, "bad \\x escape"};
            *side += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return {{}, {}, "unknown escape"};
        }
    }
    if (side != &parsed.value) return {{}, {}, "no '='"};
    return parsed;
}

/// Reads the entries of `content`; the reason it is damaged otherwise.
std::optional<std::string> parseStore(const std::string& content,
                                      std::map<std::string, std::string>& values)
{
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < content.size()) {
        const std::size_t end = content.find('\n', start);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (end == std::string::npos) return where + "cut off (no line end)";
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        if (lineNumber == 1) {
            if (line != kHeader) return where + "not a preferences file";
            continue;
        }
        ParsedLine parsed = parseLine(line);
        if (!parsed.error.empty()) return where + parsed.error;
        values[std::move(parsed.key)] = std::move(parsed.value);
    }
    if (lineNumber == 0) return std::string("empty file");
    return std::nullopt;
}

std::string contentOf(const std::map<std::string, std::string>& values)
{
    std::string content = kHeader + '\n';
    for (const auto& [key, value] : values) content += escape(key) + '=' + escape(value) + '\n';
    return content;
}

// Safe on any thread: it touches nothing but the file.
bool write(const std::string& path, const std::string& content)
{
    if (path.empty()) return false;
    if (FileUtils::writeFileAtomically(path, content)) return true;
    std::fprintf(stderr, "preferences %s: cannot write, previous file kept\n", path.c_str());
    return false;
}

} // namespace

UserDefault& UserDefault::instance()
{
    static UserDefault store;
    return store;
}

UserDefault::~UserDefault()
{
    finishWrites();
}

void UserDefault::setFilePath(const std::string& path)
{
    finishWrites();
    m_path = path;
    m_values.clear();
    m_damaged = false;
    if (!FileUtils::fileExists(path)) return;
    const std::optional<std::string> content = FileUtils::readFile(path);
    if (!content) {
        std::fprintf(stderr, "preferences %s: cannot read, starting empty\n", path.c_str());
        m_damaged = true;
        return;
    }
    std::map<std::string, std::string> loaded;
    if (const auto damage = parseStore(*content, loaded)) {
        std::fprintf(stderr, "preferences %s: damaged (%s), starting with the defaults; the file is kept until a setting changes\n",
                     path.c_str(), damage->c_str());
        m_damaged = true;
        return;
    }
    m_values = std::move(loaded);
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end()) return fallback;
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    return fallback;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    m_values[key] = value ? "true" : "false";
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? fallback : found->second;
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    m_values[key] = value;
}

bool UserDefault::flush()
{
    // The write waited for is older than this one, which decides how saving stands.
    finishWrites();
    return write(m_path, contentOf(m_values));
}

void UserDefault::flushInBackground()
{
    try {
        m_writing = std::async(kWorkerLaunch, [path = m_path, content = contentOf(m_values),
                                               before = std::move(m_writing)] {
            if (before.valid()) before.wait(); // the files stay in the order they were asked for
            return write(path, content);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the write is done at once, after the one before it (the lost
        // task's future waited for it as it went).
        std::promise<bool> written;
        written.set_value(write(m_path, contentOf(m_values)));
        m_writing = written.get_future();
    }
}

std::optional<bool> UserDefault::finishedWrite()
{
    // A deferred write (a build without threads) runs here, in the frame after it was asked for.
    if (!m_writing.valid() || m_writing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
        return std::nullopt;
    return m_writing.get();
}

std::optional<bool> UserDefault::finishWrites()
{
    if (!m_writing.valid()) return std::nullopt;
    return m_writing.get();
}

void UserDefault::clear()
{
    m_values.clear();
}

} // namespace engine
