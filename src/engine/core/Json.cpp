/*
 * Turns JSON text into values and back through nlohmann's library, and passes its parse errors on
 * as Faults.
 */
#include "engine/core/Json.h"

#include "engine/core/Fault.h"

#include <nlohmann/json.hpp>

namespace engine {

Json ParseJson(std::string_view text)
{
    constexpr int kDeepest = 200;
    try {
        return Json::parse(text, [](int depth, Json::parse_event_t, const Json&) {
            if (depth > kDeepest)
                throw Fault("JSON nested more than {} deep", int{kDeepest});
            return true;
        });
    } catch (const Json::exception& error) {
        // The library's text begins with its own code in brackets.
        const std::string_view reason = error.what();
        throw Fault("{}", reason.substr(reason.find("] ") + 2));
    }
}

std::string WriteJson(const Json& json, int indent)
{
    // The library's default handler would throw on bytes that are not UTF-8. Encode in
    // StoredSettings.cpp relies on the replacement to notice such bytes.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine
