#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// What a finished child process left: its exit status (-1 when it did not exit by itself)
/// and what it wrote.
struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

/// Looks at a running program: what it wrote to standard output so far, and its process id
/// (to send it a signal). Called after each piece of output and at least every 20 ms.
using ProgramWatch = std::function<void(const std::string& out, int pid)>;

/// Runs `program` with `arguments` and extra environment variables ("NAME=value"), without a
/// shell, and kills it when it outlives `timeout`.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {},
                         std::chrono::seconds timeout = std::chrono::seconds(30), const ProgramWatch& watch = {});

/// A private X server for one test, stopped with the object; `display()` is empty when none
/// could be started (Xvfb missing).
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& display() const { return m_display; }
    /// Ends the server now, as a display that goes away.
    void stop();

private:
    int m_pid = -1;
    std::string m_display;
};
