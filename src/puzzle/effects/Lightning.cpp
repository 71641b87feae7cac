/*
 * Fires lightning bolts between two objects, on request or at random intervals. LightningRandom
 * builds the parameters of one bolt and passes them to the LightningGenerator on its object;
 * setting `show` or calling CallLightning triggers it. LoopLightning counts curTime down while
 * `start` is set, then calls CallLightning on the LightningRandom beside it and switches Light on
 * until DelayFunc switches it off. OnStart has to run before its OnFrame, since it finds that
 * LightningRandom and draws the first wait.
 */
#include "puzzle/effects/Lightning.h"

#include "engine/reflect/Type.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "kits/lightning/LightningGenerator.h"

namespace host {

void LightningRandom::CallLightning()
{
    // The start and end are read anew for each bolt, so st and ed may move in between, and both
    // must be set. The floor of 1/30 second applies before the random factor: a duration of 2
    // lasts 1.6 to 2.4 seconds, and a duration of 0 about 0.027 to 0.04.
    const BoltParameters bolt{.start = st->GetTransform().GetPosition(),
                              .end = ed->GetTransform().GetPosition(),
                              .generations = 6,
                              .chaosFactor = 0.3f,
                              .chaosFactorForks = 0.3f,
                              .forkedness = 0.5f,
                              .trunkWidth = width,
                              .glowIntensity = glowIntensity,
                              .glowWidthMultiplier = 5,
                              .delay = 0,
                              .lifetime = std::max(duration, 1 / 30.0f) * (0.8f + 0.4f * Random::Next()),
                              .fadePercent = 0.29945019f,
                              .fadeInMultiplier = 0.05f,
                              .growthMultiplier = 0.03614436f,
                              .seed = Random::Range(0, std::numeric_limits<int>::max())};
    GetComponent<LightningGenerator>()->CreateBolts({bolt});
}

void LightningRandom::OnFrame()
{
    // The flag is cleared as it is read, so setting it once fires one bolt and not one in every
    // frame.
    if (std::exchange(show, false))
        CallLightning();
}

void LoopLightning::OnStart()
{
    lightningRandom = GetComponent<LightningRandom>();
    DrawNextWait();
    Light->SetActive(false);
}

void LoopLightning::OnFrame()
{
    // The countdown stands still while `start` is unset and later goes on from the same curTime.
    if (!start)
        return;
    // With a wait of 0.5 and frames of 0.2 seconds, curTime goes to 0.3, 0.1 and -0.1, and the
    // fourth frame fires. That frame draws a new wait without subtracting from it.
    if (curTime < 0) {
        DrawNextWait();
        lightningRandom->CallLightning();
        Light->SetActive(true);
        // The method is named by text here, so this string has to follow if DelayFunc is renamed.
        Invoke("DelayFunc", durtion);
    } else {
        curTime -= Time::Delta();
    }
}

void LoopLightning::DrawNextWait()
{
    curTime = Random::Range(minTimeInterval, maxTimeInterval);
}

void Describe(Type<LightningRandom>& type)
{
    type.Summary("Fires bolts between two points through the lightning generator on its object.");
    type.Base<Component>();
    type.Requires<LightningGenerator>();
    type.Field("show", &LightningRandom::show);
    type.Field("width", &LightningRandom::width);
    type.Field("intensity", &LightningRandom::intensity);
    type.Field("glowIntensity", &LightningRandom::glowIntensity);
    type.Field("duration", &LightningRandom::duration);
    type.Field("st", &LightningRandom::st);
    type.Field("ed", &LightningRandom::ed);
    type.Method("CallLightning", &LightningRandom::CallLightning);
}

void Describe(Type<LoopLightning>& type)
{
    type.Summary("Fires its object's lightning at random intervals, with a flash of light.");
    type.Base<Component>();
    type.Requires<LightningRandom>();
    type.Field("start", &LoopLightning::start);
    type.Field("minTimeInterval", &LoopLightning::minTimeInterval);
    type.Field("maxTimeInterval", &LoopLightning::maxTimeInterval);
    type.Field("lightningRandom", &LoopLightning::lightningRandom);
    type.Field("Light", &LoopLightning::Light);
    type.Field("durtion", &LoopLightning::durtion);
    type.Field("curTime", &LoopLightning::curTime);
    type.Method("DelayFunc", &LoopLightning::DelayFunc);
}

} // namespace host
