/*
 * Damages file contents at random while keeping them close to real input. Bytes are hit near the
 * ends more often than elsewhere, while JSON is changed as a parsed tree and written out again.
 * All choices come from one random source, so a result also depends on the earlier calls on the
 * same Mutator.
 */
#include "Mutator.h"

#include <nlohmann/json.hpp>

namespace test {

using namespace engine;
using namespace std::literals;

namespace {

// The value itself comes first, so the list is never empty and the root can be changed too.
void CollectValues(Json& json, std::vector<Json*>& values)
{
    values.push_back(&json);
    if (!json.is_structured())
        return;
    for (auto& member : json.items()) {
        // An unknown type ends the reading at once.
        if (member.key() != "type")
            CollectValues(member.value(), values);
    }
}

} // namespace

std::string Mutator::MutateBytes(std::string bytes)
{
    // Without sv, the first text would end at its first zero byte and be empty.
    constexpr std::string_view kExtremes[] = {"\0\0\0\0"sv, "\xff\xff\xff\xff", "\xff\xff\xff\x7f", "\0\0\0\x80"sv};
    for (std::size_t left = 1 + Below(3); left > 0 && !bytes.empty(); --left) {
        // Headers and directories lie at the ends.
        const std::size_t nearEnd = Below(std::min<std::size_t>(bytes.size(), 200));
        const std::size_t at = Pick(std::array{nearEnd, bytes.size() - 1 - nearEnd, Below(bytes.size())});
        const std::size_t length = 1 + Below(16);
        switch (Below(8)) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            bytes.erase(at, length);
            break;
        case 2:
            bytes.insert(at, bytes.substr(at, length));
            break;
        case 3:
        case 4:
            // At the last byte this replaces one byte by four, so the text grows by three.
            bytes.replace(at, 4, Pick(kExtremes));
            break;
        default:
            bytes[at] ^= static_cast<char>(1 << Below(8));
        }
    }
    return bytes;
}

std::string Mutator::MutateJson(const std::string& text)
{
    if (Below(10) == 0)
        return MutateBytes(text);
    Json json = ParseJson(text);
    for (std::size_t left = 1 + Below(3); left > 0; --left) {
        // Collected anew each round, because a change can move or destroy what these pointers lead
        // to.
        std::vector<Json*> values;
        CollectValues(json, values);
        // A copy, because the value to change may be this one or contain it.
        const Json another = *Pick(values);
        Change(*Pick(values), another);
    }
    return WriteJson(json);
}

void Mutator::Change(Json& value, const Json& another)
{
    static const Json kNumbers = ParseJson(R"([0, -1, 1, 2, 3, 255, 100000, 2147483647, -2147483648, 4294967296,
                                               1e-38, -0.5, 1e9, 3e38, -3e38, 1e300, "Infinity", "-Infinity"])");
    static const Json kTexts = ParseJson(R"(["", ".", "..", "/", "../..", "[99]", "#", "_", "a\u0000b", "{0}%s%n", "文",
                                             "-1", "99999999999", "1.2.3.4.5", "../luascripts_0", "/dev/zero"])");
    static const Json kOthers = ParseJson(R"([null, true, 1, 0.5, "", [], {}, [null], [[]], {"": {}}])");

    // Null and empty containers change only here, as no later branch fits them.
    if (Below(8) == 0)
        value = Below(2) == 0 ? another : Pick(kOthers);
    else if (value.is_number())
        value = Pick(kNumbers);
    else if (value.is_boolean())
        value = !value.get<bool>();
    else if (value.is_string())
        value = another.is_string() ? another : Pick(kTexts);
    else if (value.is_array() && !value.empty() && Below(2) == 0)
        value.push_back(Json(Pick(value)));
    else if (!value.empty())
        value.erase(std::next(value.begin(), Below(value.size())));
}

} // namespace test
