#pragma once

#include <functional>
#include <string>
#include <string_view>

// How an animation event names a clip: "Door", or "Step{0},1~3:0.5" for one of Step1 to Step3 at half volume.

namespace host {

/// `draw` gives a number from its first argument to its second, both included, and is asked only when there is a
/// range. Without a comma the whole text is the name, colon and all.
std::string ParseClipName(std::string_view rawName, const std::function<int(int, int)>& draw);

/// The number after the only colon, or else 1.
float ParseClipVolume(std::string_view rawName);

} // namespace host
