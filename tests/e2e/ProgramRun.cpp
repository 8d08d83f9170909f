/*
 * Runs a child program with its output captured, and keeps an Xvfb server for tests that need a
 * display. In runProgram the child points descriptors 1 and 2 at two pipes and executes the
 * program, while the parent drains both pipes in one poll loop until they close or the deadline
 * passes, then reaps the child. VirtualDisplay starts its server in the constructor, learns the
 * display number through a pipe, and ends and reaps the process in stop().
 */
#include "ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The array ends in null, as execv demands. Its entries point into `strings`, which must stay
// alive and unchanged while they are used.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

int waitFor(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal has no exit code and comes back as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment, std::chrono::seconds timeout,
                         const ProgramWatch& watch)
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    int out[2], err[2];
    // O_CLOEXEC shuts the original pipe ends at execv; the copies that dup2 makes at 1 and 2 lack
    // the flag and stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
        ::execv(program.c_str(), pointers(argv).data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            killed = true;
            break;
        }
        // With a watch the wait is capped at 20 ms, so that it is called even while the program is
        // silent.
        const int wait = watch ? std::min(int(left.count()), 20) : int(left.count());
        if (::poll(fds, 2, wait) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t count = ::read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, std::size_t(count));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe stays in the array without
                // waking the loop.
                fds[i].fd = -1;
                --open;
            }
        }
        if (watch) watch(result.out, child);
    }
    for (pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);
    const int status = waitFor(child);
    result.status = killed ? -1 : status;
    return result;
}

VirtualDisplay::VirtualDisplay()
{
    // Xvfb picks a free display and writes its number to the pipe once it takes clients.
    int ready[2];
    if (::pipe(ready) != 0) return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ready[0]);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        // This pipe is made without O_CLOEXEC because Xvfb itself has to inherit the descriptor
        // named here.
        const std::string fd = std::to_string(ready[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    if (pid < 0) {
        ::close(ready[0]);
        return;
    }
    m_pid = pid;
    std::string number;
    pollfd fd{ready[0], POLLIN, 0};
    char c;
    while (::poll(&fd, 1, 10000) > 0 && ::read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(ready[0]);
    if (!number.empty()) m_display = ":" + number;
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::stop()
{
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    waitFor(m_pid);
    // Once reaped, the id may belong to another process; -1 turns a second stop(), such as the
    // destructor's, into a no-op.
    m_pid = -1;
}
