#include "engine/core/Memory.h"

#include "engine/core/WorkerPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

namespace engine {
namespace {

constexpr std::size_t kLargeBlock = 1 << 20;
// Large enough that one call is worth a hand-over, small enough that every worker gets a share.
constexpr std::size_t kShare = 8 << 20;

// Cleared once the kernel has said that it does not know the call.
std::atomic<bool> g_KernelFaultsIn = true;

} // namespace

void FaultInLargeBlock(void* block, std::size_t size)
{
    if (size < kLargeBlock || !g_KernelFaultsIn.load(std::memory_order_relaxed))
        return;
    // Only the whole pages inside the block: the rest may belong to the allocator.
    const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + size) & ~(pageSize - 1);
    const std::size_t shares = (end - first + kShare - 1) / kShare;
    WorkerPool::Get().ForEach(shares, shares, [&](std::size_t index, std::size_t) {
        const std::uintptr_t from = first + index * kShare;
        void* const part = reinterpret_cast<void*>(from);
        // A kernel without the call says EINVAL, and is not asked again. Any other failure, as a lack of memory, leaves
        // the pages to the writes, which meet it as they would have.
        if (madvise(part, std::min<std::uintptr_t>(kShare, end - from), MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
            g_KernelFaultsIn = false;
    });
}

} // namespace engine
