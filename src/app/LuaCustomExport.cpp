/*
 * Holds the two lists of types that the game's scripts count on, and checks them against a
 * registry. The templates turn lists written as C++ types into TypeInfo pointers when the program
 * starts; CheckBindings then passes both lists to CheckBound, which raises at the first type that
 * scripts could not reach. The registry must be filled before the check.
 */
#include "app/LuaCustomExport.h"

#include "audio/AudioForAnimation.h"
#include "audio/AudioManager.h"
#include "audio/ByteAudioManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateBehaviour.h"
#include "engine/animation/Timeline.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Application.h"
#include "engine/scene/Random.h"
#include "engine/scene/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/UIText.h"
#include "input_ui/UIDepth.h"
#include "input_ui/ViewAction.h"
#include "kits/bones/LimbSolver.h"
#include "kits/bones/SpriteSkin.h"
#include "kits/data/FileInfo.h"
#include "kits/data/RestClient.h"
#include "kits/gesture/GestureRecognizer.h"
#include "kits/shine/UIShine.h"
#include "kits/tween/MediaTweens.h"
#include "kits/tween/TransformTweens.h"
#include "kits/tween/TweenSystem.h"
#include "kits/tween/UITweens.h"
#include "kits/widgets/LogViewer.h"
#include "kits/widgets/Typewriter.h"
#include "kits/widgets/VideoPlayer.h"
#include "puzzle/elements/Elements.h"

namespace host {
namespace {

// Holds addresses rather than copies, so that CheckBound can compare them with what the registry
// finds.
template<class... Types>
std::vector<const TypeInfo*> TypesOf()
{
    return {&TypeOf<Types>()...};
}

template<class T>
LuaCustomExport::Signature SignatureOf(std::type_identity<T>)
{
    return TypesOf<T>();
}

// More specialised than the overload above, so a callback is taken apart here:
// Callback<void(float)> gives Callable, void and float.
template<class Result, class... Parameters, class Names>
LuaCustomExport::Signature SignatureOf(std::type_identity<Callback<Result(Parameters...), Names>>)
{
    return TypesOf<Callable, Result, Parameters...>();
}

// The argument is empty and only carries the types, whose order the expansion keeps.
template<class... Types>
std::vector<LuaCustomExport::Signature> SignaturesOf(TypeList<Types...>)
{
    return {SignatureOf(std::type_identity<Types>())...};
}

void CheckBound(const std::vector<const TypeInfo*>& types, const Registry& registry)
{
    for (const TypeInfo* type : types) {
        // Other kinds need no entry in the registry, though they must still be open to scripts.
        const bool needsBinding =
            type->kind == TypeKind::Enum || type->kind == TypeKind::Record || type->kind == TypeKind::Object;
        // Compares addresses, so a different type registered under the same name counts as missing
        // too.
        if (needsBinding && registry.Find(type->name) != type)
            throw Fault("{} is exported to scripts, but is not registered", type->name);
        if (!type->scriptable)
            throw Fault("{} is exported to scripts, but is kept from them", type->name);
    }
}

} // namespace

// clang-format off
const std::vector<const TypeInfo*> LuaCustomExport::tween_lua_call_cs_list = TypesOf<
    TweenAutoPlay, Axes, Ease, TweenLogging, LoopType, PathMode, PathType, RotateMode, Scramble, StepKind, TweenTiming,

    Tweens, ValueTweens, Eases, PropertyTween, Tween, Sequence, TweenPreset, SequenceStep, VectorTween, CallbackStep,
    TweenControls, TweenSettings, TransformTweens, UITweens, SpriteTweens,

    ViewAction, AudioManager, ByteAudioManager, Util,

    Transform, UIRect, TextAsset, AnimatorController, Animator, Entity, Application, Color, Input, Vector2Int,
    EventSystem, SceneObject, StoredSettings, AnimatorStateInfo, Random, Screen, ClipPlayer, FileInfo, LineRenderer,

    UIShine, AudioForAnimation, AnyEvent, AnimationEvent, UIDepth, RestClient, BackgroundClicked, TapGestureRecognizer,
    ButtonElement, SpriteSkin, LimbManager, LimbSolver, SpriteRenderer, Typewriter, UIText, GraphicRaycaster, Renderer,
    CircleCollider2D, LogViewer, InputField, ParticleForceField, ParticleSystem, MeshCollider, AnimationClip,
    VideoPlayer, Typewriter, TimelineDirector>();
// clang-format on

const std::vector<LuaCustomExport::Signature> LuaCustomExport::cs_call_lua_list = SignaturesOf(StandIns());

// The parts of a signature are checked like the listed types: a callback passes only if its result
// and its parameters do.
void LuaCustomExport::CheckBindings(const Registry& registry)
{
    CheckBound(tween_lua_call_cs_list, registry);
    for (const Signature& signature : cs_call_lua_list)
        CheckBound(signature, registry);
}

} // namespace host
