#include "LinkOpener.h"

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only web links: anything else could start a local program or pass an option to the opener.
bool isWebLink(const std::string& url)
{
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

bool LinkOpener::open(const std::string& url) const
{
    if (!isWebLink(url)) return false;
    // The opener is a grandchild, adopted by init, so no zombie stays behind and the game
    // never waits for the browser.
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* const argv[] = {const_cast<char*>(m_program.c_str()), const_cast<char*>(url.c_str()), nullptr};
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
