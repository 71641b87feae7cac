/*
 * Reads the advertising id in a worker job and posts the text back through the dispatcher to the
 * callback.
 */
#include "services/GAIDHelper.h"

#include "engine/net/Dispatcher.h"
#include "engine/reflect/Type.h"
#include "services/Services.h"
#include "services/outside/AndroidBridge.h"

namespace host {
namespace {

std::string ReadAdvertisingId(AndroidBridge& android)
{
    std::string id;
    Guard("GAID Fetch Failed", [&] {
        android.AttachThread();
        if (const auto info = android.GetAdvertisingIdInfo())
            id = info->limited ? "00000000-0000-0000-0000-000000000000" : info->id;
    });
    // Placed after the guarded block and not inside it, where an exception from the read would
    // skip the detaching.
    android.DetachThread();
    return id;
}

} // namespace

void GAIDHelper::FetchGAID(Callback<void(std::string)> callback)
{
    Dispatcher& dispatcher = GetSystem<Dispatcher>();
    const MainThreadOnly answer(std::move(callback));
    // The bridge is looked up before the job starts, and the captured shared_ptr keeps it alive
    // while the worker reads.
    dispatcher.RunJob([&dispatcher, answer, android = GetSystem<Services>().android](std::stop_token) {
        dispatcher.Post([answer, id = ReadAdvertisingId(*android)] { answer->CallIfSet(id); });
    });
}

void Describe(Type<GAIDHelper>& type)
{
    type.Summary("Fetches the advertising identifier off the main thread.");
    type.Base<Component>();
    type.Private();
    type.StaticMethod("FetchGAID", &GAIDHelper::FetchGAID);
}

} // namespace host
