#pragma once

#include <string>

/// Opens web links with the desktop's opener program, started by fork and exec with the
/// link as its one argument: no shell ever reads the link.
class LinkOpener {
public:
    explicit LinkOpener(std::string program = "xdg-open") : m_program(std::move(program)) {}

    /// Starts the opener and returns at once; false (nothing started) for a link that is not
    /// http or https, or when no process can be made.
    bool open(const std::string& url) const;

private:
    std::string m_program;
};
