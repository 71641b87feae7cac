#pragma once

#include "services/Types.h"
#include "support/WorldTest.h"

namespace test {

struct ServicesTest : WorldTest {
    ServicesTest() { host::RegisterServicesTypes(registry); }

    /// Replaces "services" of game.json.
    void Configure(std::string_view json);
    /// The journal's lines since they were last taken, less their frames: `ads load {"kind":"rewarded"}`.
    std::vector<std::string> TakeSent();
};

} // namespace test
