#pragma once

#include <string>

/// A disk that does not answer: while one lives, a sync (fsync) of a file whose path holds
/// `part` waits until `release()`, as a loaded disk makes it wait; every such sync asked for on
/// the thread that made it is only noted, so that a write where none may be fails the test
/// instead of hanging it. Other syncs go straight through. One at a time.
class HeldDisk {
public:
    explicit HeldDisk(std::string part);
    ~HeldDisk(); // releases
    HeldDisk(const HeldDisk&) = delete;
    HeldDisk& operator=(const HeldDisk&) = delete;

    void release();
    /// Waits until a sync of such a file is held, for a span no loaded machine reaches; false
    /// when none came.
    bool waitForHeldSync();
    /// Whether the thread that made this asked for a sync of such a file.
    bool syncedOnOwnThread() const;
};
