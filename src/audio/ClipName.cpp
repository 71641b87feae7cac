/*
 * Reads a clip's name and volume from the text of an animation event. For the name, the part
 * before the first comma is the pattern, FindRange looks for bounds in the part after it, and
 * FillIn puts in the number that the caller's draw picks. The volume is read separately from the
 * same text.
 */
#include "audio/ClipName.h"

#include "engine/core/Strings.h"
#include "host/Util.h"

#include <algorithm>

namespace host {
namespace {

struct Range {
    int low;
    int high;
};

/// The first tilde with digits on both sides, whatever stands round them.
std::optional<Range> FindRange(std::string_view text)
{
    constexpr std::string_view kDigits = "0123456789";
    const std::vector<std::string> pieces = Split(text, '~');
    for (std::size_t next = 1; next < pieces.size(); ++next) {
        const std::string_view before = pieces[next - 1];
        const std::string_view after = pieces[next];
        // For a piece made of digits alone, npos + 1 wraps to 0 and the whole piece is taken.
        // "1~3:0.5" splits into "1" and "3:0.5", which give 1 and 3.
        const std::optional<int> first = ParseInt(before.substr(before.find_last_not_of(kDigits) + 1));
        const std::optional<int> second = ParseInt(after.substr(0, after.find_first_not_of(kDigits)));
        // "3~1" also gives 1 to 3, so draw gets the lower bound first.
        if (first && second)
            return Range{std::min(*first, *second), std::max(*first, *second)};
    }
    return std::nullopt;
}

std::string FillIn(std::string_view pattern, int number)
{
    constexpr std::string_view kPlaceholder = "{0}";
    std::string name;
    for (std::size_t at; (at = pattern.find(kPlaceholder)) != pattern.npos;) {
        name.append(pattern.substr(0, at)).append(std::to_string(number));
        pattern.remove_prefix(at + kPlaceholder.size());
    }
    return name.append(pattern);
}

} // namespace

std::string ParseClipName(std::string_view rawName, const std::function<int(int, int)>& draw)
{
    const std::vector<std::string> parts = Split(rawName, ',');
    const std::optional<Range> range = parts.size() > 1 ? FindRange(parts[1]) : std::nullopt;
    // With a comma but no range, the pattern comes back with its placeholder still in it.
    return range ? FillIn(parts[0], draw(range->low, range->high)) : parts[0];
}

float ParseClipVolume(std::string_view rawName)
{
    const std::vector<std::string> pieces = Split(rawName, ':');
    return pieces.size() == 2 && Util::IsCommonNum(pieces[1]) ? ParseFloat(pieces[1]).value_or(1) : 1;
}

} // namespace host
