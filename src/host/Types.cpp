/*
 * Enters the host's classes and one enum in the reflection registry, each under a name that begins
 * with "Host.". RegisterHostTypes is a flat list of calls, and all that it adds goes into the
 * registry that the caller passes. The members of a type are described elsewhere, as the Describe
 * functions of TweenBridge and Util do for theirs.
 */
#include "host/Types.h"

#include "engine/reflect/Type.h"
#include "host/DateTime.h"
#include "host/DownloadManager.h"
#include "host/GameLaunch.h"
#include "host/LuaBehaviour.h"
#include "host/NetworkManager.h"
#include "host/ResourceManager.h"
#include "host/TweenBridge.h"
#include "host/Util.h"
#include "host/Variable.h"

namespace host {

// The names are plain text, so renaming a C++ class leaves its registered name as it was.
void RegisterHostTypes(Registry& registry)
{
    registry.Add<GameLaunch>("Host.GameLaunch");
    registry.Add<LoadingScene>("Host.LoadingScene");
    registry.Add<LuaDestroy>("Host.LuaDestroy");
    registry.Add<ResourceManager>("Host.ResourceManager");
    registry.Add<DateTime>("Host.DateTime");
    registry.Add<Util>("Host.Util");
    registry.Add<DownloadManager>("Host.DownloadManager");
    registry.Add<NetworkManager>("Host.NetworkManager");
    registry.Add<TweenBridge>("Host.TweenBridge");

    registry.Add<LuaBehaviour>("Host.LuaBehaviour");
    registry.Add<Variable>("Host.Variable");
    registry.Add<VariableArray>("Host.VariableArray");
    // The names and values are paired by hand: a new VariableType needs a pair here too.
    registry.AddEnum<VariableType>("Host.VariableType",
                                   {{"Object", VariableType::Object},
                                    {"SceneObject", VariableType::SceneObject},
                                    {"Component", VariableType::Component},
                                    {"Boolean", VariableType::Boolean},
                                    {"Integer", VariableType::Integer},
                                    {"Float", VariableType::Float},
                                    {"String", VariableType::String},
                                    {"Color", VariableType::Color},
                                    {"Vector2", VariableType::Vector2},
                                    {"Vector3", VariableType::Vector3},
                                    {"Vector4", VariableType::Vector4}},
                                   "What kind of value a variable holds.");
}

} // namespace host
