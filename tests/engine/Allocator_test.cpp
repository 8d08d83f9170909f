#include "engine/core/Allocator.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Keeps the compiler from leaving out blocks that are only made and freed.
void* volatile gKept = nullptr;

void* touched(std::size_t bytes)
{
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    gKept = block;
    return block;
}

} // namespace

// A decoded picture freed must go back to the system, not leave the heap grown: by default
// glibc raises its mapping threshold to the largest block freed, and a smaller picture after
// a larger one would be cut from the heap.
TEST(Allocator, APictureSizedBlockAfterALargerOneFreedIsStillMappedApart)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own allocator has these settings";
#else
    engine::tuneAllocator();
    std::free(touched(8 << 20));
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* picture = touched(1 << 20);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + (1 << 20));
    std::free(picture);
#endif
}
