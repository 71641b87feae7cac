#pragma once

namespace test {

/// Gives the current world the sample game's default font, which has Latin and Chinese. Without it texts have no size
/// and show nothing. It replaces the game's settings, so a test that has settings of its own sets them afterwards.
void UseDefaultFont();

} // namespace test
