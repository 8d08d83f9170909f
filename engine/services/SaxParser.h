#pragma once

#include <string>

namespace engine {

/// Receives the events of `SaxParser`.
class SaxDelegator {
public:
    virtual ~SaxDelegator() = default;
    /// `attributes` is a flat list name, value, name, value, ... ended by a null name.
    virtual void startElement(const char* name, const char** attributes) = 0;
    virtual void endElement(const char* name) = 0;
    virtual void textHandler(const char* text, int length) = 0;
};

/// Event-driven XML parser (expat underneath).
class SaxParser {
public:
    /// Accepts "UTF-8" (any case); false for any other encoding.
    bool init(const char* encoding);
    void setDelegator(SaxDelegator* delegator) { m_delegator = delegator; }
    /// Parses a whole file; false when it is missing, unreadable or not well-formed.
    bool parse(const std::string& fullPath);
    /// Parses text held in memory.
    bool parseText(const std::string& text);
    /// Why the last parse failed ("" after success).
    const std::string& lastError() const { return m_error; }

private:
    SaxDelegator* m_delegator = nullptr; // borrowed
    bool m_ready = false;
    std::string m_error;
};

} // namespace engine
