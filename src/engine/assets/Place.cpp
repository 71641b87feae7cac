#include "engine/assets/Place.h"

namespace engine {

void RaiseAt(std::string_view place, const Fault& fault)
{
    // Of a very long way, only the start and the end say anything.
    constexpr std::size_t kLongest = 600;
    const std::string_view rest = fault.what();
    if (rest.size() > kLongest)
        throw Fault("{}: ...{}", place, rest.substr(rest.size() - kLongest));
    throw Fault("{}{}{}", place, rest.starts_with('[') ? "" : ": ", rest);
}

} // namespace engine
