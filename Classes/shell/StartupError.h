#pragma once

#include <stdexcept>
#include <string>

/// A start-up step that cannot go on (a damaged database, a missing definition file).
/// The host prints `what()` as one line on standard error and exits with `exitCode()`,
/// leaving every file of the player as it is.
class StartupError : public std::runtime_error {
public:
    StartupError(const std::string& message, int exitCode)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

    static constexpr int kBadArgument = 2;  // a bad option or a resources folder without the game
    static constexpr int kBadData = 3;      // the database or a definition file cannot be used

private:
    int m_exitCode;
};
