#pragma once

#include "engine/scene/World.h"
#include "host/DownloadManager.h"
#include "host/NetworkManager.h"
#include "host/Util.h"
#include "input_ui/EventTriggerListener.h"
#include "input_ui/Relays.h"
#include "kits/widgets/ItemViews.h"
#include "services/AdManager.h"

namespace host {

template<class... Types>
struct TypeList {
};

/// What the game's scripts count on. The binding needs no list, since it serves whatever is described: these are the
/// promise that it is checked against.
struct LuaCustomExport {
    /// A stand-in's own type, and then those of its result and its parameters if it is a callback.
    using Signature = std::vector<const TypeInfo*>;

    // clang-format off
    using StandIns = TypeList<
        decltype(World::sceneLoaded)::Listener,
        Event<Vector2>::Listener,
        Event<int>::Listener,
        Event<bool>::Listener,
        Callback<float()>,
        Callback<void(float)>,
        RequestState::DownloadedFinished,
        RequestState::DownloadProgress,
        EventTriggerListener::DragDelegate,
        UIRect,
        Util::ParseDelegate,
        NetworkManager::TextCallback,
        NetworkManager::DataCallback,
        Util::LuaGestureCallback,
        ListView::Provider,
        GridView::Provider,
        Callback<void(bool, std::string, std::string)>,
        Callback<void(std::string)>,
        DoubleClick::PairCallback,
        ScreenPointCallback,
        Callback<bool(std::string)>,
        Callback<bool(std::string, std::string)>,
        Callback<void(bool)>,
        AdManager::RewardCallback,
        Routine,
        Callback<bool()>>;
    // clang-format on

    /// The types whose members scripts call, besides the host's exported classes.
    static const std::vector<const TypeInfo*> tween_lua_call_cs_list;
    /// The types that a script's function or table stands in for: StandIns, in that order.
    static const std::vector<Signature> cs_call_lua_list;

    /// Raises for a listed type that scripts could not reach through this registry.
    static void CheckBindings(const Registry& registry);
};

} // namespace host
