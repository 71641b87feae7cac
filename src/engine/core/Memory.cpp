#include "engine/core/Memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace engine {

void PreferHugePages(void* block, std::size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kSmallest = 32 << 20;
    constexpr std::uintptr_t kHugePage = 2 << 20;
    if (size < kSmallest)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (begin + size) & ~(kHugePage - 1);
    // A failure leaves the block as it was, only slower to fill.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

} // namespace engine
