#pragma once

#include <cstddef>

namespace engine {

/// Asks the system to back a block of 32 MiB or more with huge pages (2 MiB), before the block is first written.
/// Filling a block of hundreds of MiB otherwise costs a page fault, a zeroed page and its accounting for every 4 KiB,
/// which takes several times as long as the copy itself. A hint: it covers the whole huge pages inside the block, and
/// where the system has none to give it changes nothing. A smaller block is left alone, since the C library may carve
/// its memory into small blocks once it is freed, whereas it maps a larger one on its own and unmaps it, advice and
/// all.
void PreferHugePages(void* block, std::size_t size);

} // namespace engine
