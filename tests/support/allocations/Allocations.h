#pragma once

namespace test {

/// How often this thread has allocated so far: compare two readings. Link test_allocations.
long CountAllocations();

} // namespace test
