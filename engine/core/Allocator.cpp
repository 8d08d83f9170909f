#include "engine/core/Allocator.h"

#include <cstdlib> // a C library header, which tells whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void tuneAllocator()
{
#if defined(__GLIBC__)
    // Decoded pictures are megabytes each and live for a frame or two. With a fixed threshold
    // they are mapped apart and given back when freed; by default the threshold climbs to
    // the largest block freed, and every later picture is cut from a heap that stays grown.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // A fixed threshold also fixes the heap's trim at 128 kB: every frame then gave the top
    // of the heap back and faulted it in again (the driver's and the batches' buffers), which
    // doubled the cost of 500 sprites. The pictures are mapped apart, so the heap stays small.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
#endif
}

void releaseFreeMemory()
{
#if defined(__GLIBC__)
    // What a screen freed lies between blocks still in use, where the heap's own trim (at its
    // top only) never reaches: the software renderer's per-frame buffers of its busiest
    // frames, the shader compiler's work. The next screen would otherwise carry it along.
    malloc_trim(0);
#endif
}

} // namespace engine
