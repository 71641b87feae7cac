/*
 * Words the log entry for a caught exception, and refuses an index outside its count.
 */
#include "engine/core/Fault.h"

#include "engine/core/Log.h"

namespace engine {

void LogFault(std::string_view context, const std::exception& fault)
{
    // The dynamic type decides, so a ScriptError passed as std::exception is still recognised.
    if (dynamic_cast<const ScriptError*>(&fault))
        LogError("{}\nin {}", fault.what(), context);
    else
        LogError("{}: {}", context, fault.what());
}

void CheckIndex(long index, std::size_t count)
{
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        throw Fault("index {} is out of range (count {})", index, count);
}

} // namespace engine
