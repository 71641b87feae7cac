#pragma once

#include <cstddef>

namespace engine {

/// Makes present at once the pages of a new block that is about to be written whole, as a body or a text of many
/// megabytes is: a page at a time, each first write stops for the kernel, and for 200 MiB that costs more than the
/// copy itself. A large block is shared among the workers. Below a megabyte, or where the kernel lacks the call, the
/// pages are left to come as they are written. The bytes stay as they were.
void FaultInLargeBlock(void* block, std::size_t size);

} // namespace engine
