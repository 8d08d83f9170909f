/*
 * Takes the place of the C library's fsync so that a test can hold a write on another thread and
 * watch what goes on meanwhile. A HeldDisk fills the one shared gHold, fsync compares each
 * descriptor's path with it, and matching calls from other threads sleep on gChanged until
 * release() or the destructor wakes them. gLock guards all of this state.
 */
#include "HeldDisk.h"

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

struct Hold {
    std::string part;
    std::thread::id owner;
    bool released = false;
    int held = 0;
    bool syncedOnOwner = false;
};

std::mutex gLock;
std::condition_variable gChanged;
std::optional<Hold> gHold;

std::string pathOf(int fd)
{
    char path[4096];
    // readlink adds no terminator, hence the length.
    const ssize_t length = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string();
}

void holdIfAsked(int fd)
{
    std::unique_lock lock(gLock);
    if (!gHold || pathOf(fd).find(gHold->part) == std::string::npos) return;
    if (std::this_thread::get_id() == gHold->owner) {
        gHold->syncedOnOwner = true;
        return;
    }
    ++gHold->held;
    gChanged.notify_all();
    // Waiting gives up gLock, so release() and the destructor can get in; an emptied gHold ends
    // the wait too.
    gChanged.wait(lock, [] { return !gHold || gHold->released; });
}

} // namespace

// Found before the C library's by every caller in this program.
extern "C" int fsync(int fd)
{
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    holdIfAsked(fd);
    return real(fd);
}

HeldDisk::HeldDisk(std::string part)
{
    std::lock_guard lock(gLock);
    gHold = Hold{std::move(part), std::this_thread::get_id()};
}

HeldDisk::~HeldDisk()
{
    std::lock_guard lock(gLock);
    gHold.reset();
    gChanged.notify_all();
}

void HeldDisk::release()
{
    std::lock_guard lock(gLock);
    gHold->released = true;
    gChanged.notify_all();
}

bool HeldDisk::waitForHeldSync()
{
    std::unique_lock lock(gLock);
    return gChanged.wait_for(lock, std::chrono::seconds(20), [] { return gHold->held > 0; });
}

bool HeldDisk::syncedOnOwnThread() const
{
    std::lock_guard lock(gLock);
    return gHold->syncedOnOwner;
}
