/*
 * Animates the cells of the intro's wheel, singly or all together. InvokeCells walks the CellAni
 * components below its object and gives each its delayed entrance or its closing state, while the
 * tween methods tint, scale or move one cell. Tints and scales work on the renderer that OnStart
 * looks up, so they belong after it.
 */
#include "puzzle/intro/Cells.h"

#include "engine/animation/Animator.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Random.h"
#include "kits/tween/MediaTweens.h"
#include "kits/tween/TransformTweens.h"

namespace host {

void CellAni::OnStart()
{
    sr = GetSceneObject().GetComponentInChildren<MeshRenderer>();
}

void CellAni::Ani()
{
    // Each cell draws its own delay, so cells started in the same frame appear at different
    // moments.
    const float delay = Random::Range(0.7f, 4.5f);
    Invoke("PlayAni", delay);
    LogInfo("CellAni Ani Invoke PlayAni delayTime={}", delay);
}

void CellAni::PlayAni()
{
    GetComponent<Animator>()->Play("CellShow");
}

void CellAni::ShowOutcome()
{
    // The mere presence of a ShowingOne on the same object decides; that component holds no data.
    GetComponent<Animator>()->Play(GetComponent<ShowingOne>() ? "CellBig" : "Dark");
}

void CellAni::ColorAni(Color color, float time)
{
    if (sr)
        MaterialTweens::Tint(*sr->GetMaterial(), color, time).SetEase(Ease::InOutSine);
    else
        LogError("CellAni ColorAni MeshRenderer is null ");
}

void CellAni::ScaleAni(Vector3 scale, float time)
{
    // This scales the renderer's transform, which may be a child's, whereas MoveAniFrom moves the
    // cell's own.
    TransformTweens::Scale(sr->GetTransform(), scale, time).From().SetEase(Ease::InOutSine);
}

void CellAni::MoveAniFrom(Vector3 position, float time)
{
    TransformTweens::Move(GetTransform(), position, time).From().SetEase(Ease::InOutSine);
}

void InvokeCells::InvokeAllCells()
{
    for (const Ref<CellAni>& cell : GetSceneObject().GetComponentsInChildren<CellAni>())
        cell->Ani();
}

void InvokeCells::BigAllCells()
{
    for (const Ref<CellAni>& cell : GetSceneObject().GetComponentsInChildren<CellAni>())
        cell->ShowOutcome();
}

void Describe(Type<CellAni>& type)
{
    type.Summary("One cell of the intro's wheel.");
    type.Base<Component>();
    type.Field("sr", &CellAni::sr);
    type.Method("Ani", &CellAni::Ani);
    type.Method("PlayAni", &CellAni::PlayAni);
    type.Method("ColorAni", &CellAni::ColorAni);
    type.Method("ScaleAni", &CellAni::ScaleAni);
    // For callers with one number, which is used on all three axes: 0.5 becomes (0.5, 0.5, 0.5).
    type.Method("ScaleAni", [](CellAni& self, float scale, float time) { self.ScaleAni(Vector3(scale), time); });
    type.Method("MoveAniFrom", &CellAni::MoveAniFrom);
}

void Describe(Type<ShowingOne>& type)
{
    type.Summary("Marks the chosen cell.");
    type.Base<Component>();
}

void Describe(Type<InvokeCells>& type)
{
    type.Summary("Gives orders to all the active cells below it.");
    type.Base<Component>();
    type.Method("InvokeAllCells", &InvokeCells::InvokeAllCells);
    type.Method("BigAllCells", &InvokeCells::BigAllCells);
}

} // namespace host
