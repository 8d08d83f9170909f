#pragma once

#include <stdexcept>
#include <string>

#include "shell/ExitStatus.h"

/// A start-up step that cannot go on (a damaged database, a missing definition file).
/// The host prints `what()` as one line on standard error and exits with `exitCode()`
/// (one of `ExitStatus`), leaving every file of the player as it is.
class StartupError : public std::runtime_error {
public:
    StartupError(const std::string& message, int exitCode)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};
