/*
 * Enters the effect components and the two static helpers, MeshUtil and CustomRendererExtension,
 * in the registry under text names. Each type's Describe function supplies its fields and methods.
 * Scenes refer to some of these types by name, the empty markers among them, so a name here should
 * not change along with its class.
 */
#include "puzzle/effects/Types.h"

#include "engine/reflect/Type.h"
#include "puzzle/effects/BlurEffects.h"
#include "puzzle/effects/Lightning.h"
#include "puzzle/effects/MaterialEffects.h"
#include "puzzle/effects/PipelineSetting.h"

namespace host {

void RegisterEffectsTypes(Registry& registry)
{
    registry.Add<MeshSetting>("Host.MeshSetting");
    registry.Add<MeshSettingEditor>("Host.MeshSettingEditor");
    registry.Add<DealAtlas>("Host.DealAtlas");
    registry.Add<RadialFillSprite>("Host.RadialFillSprite");
    registry.Add<MeshUtil>("Host.MeshUtil");
    registry.Add<BlurImage>("Host.BlurImage");
    registry.Add<SpriteGaussBlur>("Host.SpriteGaussBlur");
    registry.Add<ScreenBlurEffect>("Host.ScreenBlurEffect");
    registry.Add<CustomVolumeComponent>("Host.CustomVolumeComponent");
    registry.Add<CustomRendererExtension>("Host.CustomRendererExtension");
    registry.Add<PipelineSetting>("Host.PipelineSetting");
    registry.Add<LightningRandom>("Host.LightningRandom");
    registry.Add<LoopLightning>("Host.LoopLightning");
}

} // namespace host
