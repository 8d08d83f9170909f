/*
 * Feeds XML text to expat and passes its events to the borrowed delegator while parse() or
 * parseText() is still running. The delegator travels as expat's user data, and the static
 * callbacks cast it back. init() must have accepted the encoding first, or parseText() refuses.
 * Each text gets its own expat parser, so nothing of a failed document reaches the next one except
 * m_error.
 */
#include "engine/services/SaxParser.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include <expat.h>

#include "engine/services/FileUtils.h"

namespace engine {

namespace {

void XMLCALL onStart(void* delegator, const XML_Char* name, const XML_Char** attributes)
{
    static_cast<SaxDelegator*>(delegator)->startElement(name, attributes);
}

void XMLCALL onEnd(void* delegator, const XML_Char* name)
{
    static_cast<SaxDelegator*>(delegator)->endElement(name);
}

void XMLCALL onText(void* delegator, const XML_Char* text, int length)
{
    static_cast<SaxDelegator*>(delegator)->textHandler(text, length);
}

bool isUtf8(const char* encoding)
{
    if (!encoding) return false;
    std::string name(encoding);
    // toupper is undefined for negative values, so each char goes in as unsigned.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name == "UTF-8";
}

} // namespace

bool SaxParser::init(const char* encoding)
{
    m_ready = isUtf8(encoding);
    return m_ready;
}

bool SaxParser::parse(const std::string& fullPath)
{
    const std::optional<std::string> content = FileUtils::readFile(fullPath);
    if (!content) {
        m_error = "cannot read " + fullPath;
        return false;
    }
    return parseText(*content);
}

bool SaxParser::parseText(const std::string& text)
{
    if (!m_ready) {
        m_error = "parser not initialised for UTF-8";
        return false;
    }
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"),
                                                                   &XML_ParserFree);
    if (!parser) {
        m_error = "out of memory";
        return false;
    }
    // Without a delegator the text is still checked for well-formedness, just silently.
    if (m_delegator) {
        XML_SetUserData(parser.get(), m_delegator);
        XML_SetElementHandler(parser.get(), &onStart, &onEnd);
        XML_SetCharacterDataHandler(parser.get(), &onText);
    }
    // expat takes int lengths: feed large texts in pieces.
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t offset = 0;
    // The body runs at least once, so an empty text still gets a final call and fails as having no
    // element. A text of 2.5 MiB goes in as 1, 1 and 0.5 MiB, with only the last marked final.
    do {
        const std::size_t length = std::min(kChunk, text.size() - offset);
        const bool last = offset + length == text.size();
        if (XML_Parse(parser.get(), text.data() + offset, static_cast<int>(length),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            // Events sent before the error are not taken back: the delegator may hold half a
            // document.
            m_error = "line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ": " +
                      XML_ErrorString(XML_GetErrorCode(parser.get()));
            return false;
        }
        offset += length;
    } while (offset < text.size());
    m_error.clear();
    return true;
}

} // namespace engine
