#include "engine/core/Memory.h"

#include "engine/core/WorkerPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kLargeBlock = 1 << 20;
// Large enough that one call is worth a hand-over, small enough that every worker gets a share.
constexpr std::size_t kShare = 8 << 20;

} // namespace

void FaultInLargeBlock(void* block, std::size_t size)
{
    if (size < kLargeBlock)
        return;
    // Only the whole pages inside the block: the rest may belong to the allocator.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + size) & ~(pageSize - 1);
    const std::size_t shares = (end - first + kShare - 1) / kShare;
    WorkerPool::Get().ForEach(shares, shares, [&](std::size_t index, std::size_t) {
        const std::uintptr_t from = first + index * kShare;
        // A failure only leaves the pages to the writes, as without the call.
        madvise(reinterpret_cast<void*>(from), std::min<std::uintptr_t>(kShare, end - from), MADV_POPULATE_WRITE);
    });
}

} // namespace engine
