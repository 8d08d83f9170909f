#pragma once

namespace engine {

/// Settings of the C library's allocator for the whole process; the director sets them as
/// it starts. Nothing where the allocator is not glibc's.
void tuneAllocator();
/// Gives the allocator's free pages back to the system, wherever they lie in its heaps: the
/// director calls it as one scene follows another.
void releaseFreeMemory();

} // namespace engine
