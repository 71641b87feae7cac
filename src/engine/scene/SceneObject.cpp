/*
 * Builds, wakes, switches and destroys scene objects, and sends their components the hooks that go
 * with it. An object starts dormant with its transform; Wake links it into the scene, places it
 * and settles whether it is active. That takes two steps: UpdateActiveFlags sets the flags of a
 * subtree and collects the affected components, then SendActivationHooks calls them, so that hooks
 * see a finished state. DestroyNow likewise marks its whole subtree before the first hook.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Searches.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Ref<Component> NewComponent(const TypeInfo& type)
{
    if (!type.IsA(ObjectType<Component>()) || !type.create)
        throw Fault("{} is no component that can be added", type.name);
    return type.create().As<Component>();
}

} // namespace

SceneObject::SceneObject(std::string name) : m_Name(std::move(name)) {}

SceneObject& SceneObject::CreateDormant(std::string name)
{
    const Ref<SceneObject> object = New<SceneObject>(std::move(name));
    const Ref<Transform> transform = New<Transform>();
    // Set before Adopt, which reads it to fill in the component's transform and to count
    // listeners, even when the component is the transform itself.
    object->m_Transform = transform.Get();
    object->Adopt(transform);
    transform->Link(nullptr);
    object->m_Self = object;
    return *object;
}

SceneObject& SceneObject::Create(std::string name, const Ref<Transform>& parent)
{
    const Ref<SceneObject> object = CreateDormant(std::move(name));
    if (parent && parent->GetSceneObject().IsDormant())
        object->GetTransform().SetParent(parent, false);
    else
        Wake({&object, 1}, parent);
    return *object;
}

void SceneObject::Wake(std::span<const Ref<SceneObject>> roots, const Ref<Transform>& parent,
                       const std::function<void(Transform&)>& place)
{
    // Asks for the identity, so that a destroyed parent is not taken for no parent at all.
    Transform* const under = parent.GetIdentity() ? &*parent : nullptr;
    if (under && under->GetSceneObject().IsDormant())
        throw Fault("{} is part of a template", under->GetName());
    // All roots are checked before one is changed, so a fault here leaves them dormant and where
    // they were.
    for (const Ref<SceneObject>& root : roots) {
        if (!root->m_Dormant || root->GetParentObject())
            throw Fault("{} is not the root of a dormant tree", root->m_Name);
        root->m_Transform->CheckNewParent(under);
    }

    std::vector<Ref<Component>> affected;
    for (const Ref<SceneObject>& root : roots) {
        root->m_Transform->Unlink();
        for (SceneObject* object : root->GetSubtree(Inactive::Include))
            object->m_Dormant = false;
        root->m_Transform->Link(under);
        if (under)
            root->NotifyReparented(false);
        if (place)
            place(*root->m_Transform);
        // Comes after linking and placing, and the hooks wait for the last root, so an OnCreate
        // finds its object in place and the other trees linked.
        root->UpdateActiveFlags(affected);
    }
    SendActivationHooks(affected);
    if (under)
        under->NotifyChildrenChanged();
}

Ref<SceneObject> SceneObject::Find(std::string_view path)
{
    const bool fromRoot = path.starts_with('/');
    path.remove_prefix(fromRoot);
    const std::size_t slash = path.find('/');
    // For "/Host/Lamp", "Host" must be a root, and "Lamp" is then looked up below it. Without the
    // leading slash a "Host" at any depth will do.
    for (SceneObject* object : World::Current().GetAllObjects(Inactive::Skip)) {
        if (object->m_Name != path.substr(0, slash) || (fromRoot && object->GetParentObject()))
            continue;
        if (slash == std::string_view::npos)
            return object;
        const Ref<Transform> below = object->m_Transform->Find(path.substr(slash + 1));
        // An inactive match does not end the search: another object with the same first name may
        // still lead to an active one.
        if (below && below->GetSceneObject().m_ActiveInHierarchy)
            return below->GetSceneObject();
    }
    return nullptr;
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer >= Layers::kCount)
        throw Fault("there is no layer {}", layer);
    m_Layer = layer;
}

void SceneObject::SetActive(bool active)
{
    if (std::exchange(m_ActiveSelf, active) != active)
        UpdateActive();
}

void SceneObject::UpdateActive()
{
    std::vector<Ref<Component>> affected;
    UpdateActiveFlags(affected);
    SendActivationHooks(affected);
}

void SceneObject::UpdateActiveFlags(std::vector<Ref<Component>>& affected)
{
    const SceneObject* parent = GetParentObject();
    const bool active = m_ActiveSelf && !m_Dormant && !m_Dying && (!parent || parent->m_ActiveInHierarchy);
    // An unchanged flag ends the descent, since nothing else here reaches the children from above.
    // Switching off a parent whose child is off already leaves that child's subtree alone.
    if (std::exchange(m_ActiveInHierarchy, active) == active)
        return;
    for (const Ref<Component>& component : m_Components) {
        // Stopped while the flags change, so OnDisable finds the routines ended already.
        if (!active)
            component->StopAllRoutines();
        affected.push_back(component);
    }
    for (Transform* child : m_Transform->m_Children)
        child->GetSceneObject().UpdateActiveFlags(affected);
}

// Makes four rounds: Create and then UpdateRunning for the components that wake first, then both
// for the rest. A camera that wakes first is thus enabled before an ordinary OnCreate looks for
// it. A component that an earlier hook destroyed leaves an empty Ref and is passed over.
void SceneObject::SendActivationHooks(const std::vector<Ref<Component>>& affected)
{
    // Each step looks at the state as it is by then, because any hook may have changed it.
    for (const bool first : {true, false}) {
        for (const auto step : {&Component::Create, &Component::UpdateRunning}) {
            for (const Ref<Component>& component : affected) {
                if (component && component->m_WakesFirst == first)
                    (component.Get()->*step)();
            }
        }
    }
}

void SceneObject::Notify(std::string_view hookName, void (Component::*hook)())
{
    // Walks a copy, since a hook that adds a component would change the list under the loop.
    for (const Ref<Component>& component : std::vector(m_Components)) {
        if (component && component->m_Created && !component->m_Dying)
            component->Guarded(hookName, [&] { (component.Get()->*hook)(); });
    }
}

void SceneObject::NotifyReparented(bool worldPositionStays)
{
    // Unlike Notify, this also reaches components before their OnCreate, and it walks the live
    // list, so OnReparented must not add or remove components.
    for (const Ref<Component>& component : m_Components)
        component->Guarded("OnReparented", [&] { component->OnReparented(worldPositionStays); });
}

void SceneObject::KeepAcrossScenes()
{
    m_Transform->GetRoot().GetSceneObject().m_Kept = true;
}

void SceneObject::CheckAlive() const
{
    if (m_Dying)
        throw Fault("{} has been destroyed", m_Name);
}

Component& SceneObject::AddComponent(const TypeInfo& type)
{
    return Attach(NewComponent(type));
}

// Skips the requirements, for a caller that adds a known set of components one by one.
Component& SceneObject::AddComponentAlone(const TypeInfo& type)
{
    const Ref<Component> component = NewComponent(type);
    Component& added = *component;
    Adopt(component);
    SendActivationHooks({component});
    return added;
}

Component& SceneObject::Attach(const Ref<Component>& component)
{
    Component& added = *component; // Its own hooks may destroy it.
    // Requirements come first, so that the component finds them from OnAttached on.
    AddRequirementsOf(added.GetType());
    Adopt(component);
    SendActivationHooks({component});
    return added;
}

void SceneObject::Adopt(const Ref<Component>& component)
{
    CheckAlive();
    // The limit may sit on a base class: two different classes derived from a base that allows one
    // per object exclude each other. The checks come before the first change, so a refused
    // component leaves the list as it was.
    for (const TypeInfo* type = &component->GetType(); type; type = type->base) {
        if (type->onePerObject && GetComponent(*type))
            throw Fault("{} has a {} already", m_Name, type->GetShortName());
    }
    component->m_Owner = this;
    component->m_Transform = m_Transform;
    m_Components.push_back(component);
    m_Transform->m_Listeners += component->m_HasTransformChanged;
    component->Guarded("OnAttached", [&] { component->OnAttached(); });
}

void SceneObject::AddRequirementsOf(const TypeInfo& type)
{
    // Base classes go first, and AddComponent brings in what each requirement needs itself: if A
    // needs B and B needs C, they join in the order C, B, A.
    if (type.base)
        AddRequirementsOf(*type.base);
    for (const TypeInfo* required : type.requiredComponents) {
        if (!GetComponent(*required))
            AddComponent(*required);
    }
}

void SceneObject::AddRequiredComponents()
{
    // Copied because AddRequirementsOf may append to the list being walked.
    for (const Ref<Component>& component : std::vector(m_Components)) {
        if (component)
            AddRequirementsOf(component->GetType());
    }
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const
{
    for (const Ref<Component>& component : m_Components) {
        if (component->GetType().IsA(type))
            return component;
    }
    return nullptr;
}

SceneObject* SceneObject::GetParentObject() const
{
    return m_Transform->m_Parent ? &m_Transform->m_Parent->GetSceneObject() : nullptr;
}

std::vector<SceneObject*> SceneObject::GetSubtree(Inactive inactive) const
{
    std::vector<SceneObject*> objects;
    m_Transform->GetSceneObject().AppendSubtree(inactive, objects);
    return objects;
}

void SceneObject::AppendSubtree(Inactive inactive, std::vector<SceneObject*>& objects)
{
    // The starting object goes in even when it is inactive, and parents come before their
    // children. With Inactive::Skip, a child that is switched off is left out with everything
    // below it.
    objects.push_back(this);
    for (Transform* child : m_Transform->m_Children) {
        if (inactive == Inactive::Include || child->GetSceneObject().m_ActiveSelf)
            child->GetSceneObject().AppendSubtree(inactive, objects);
    }
}

void SceneObject::DestroyNow()
{
    if (m_Dying)
        return;
    // Nothing can be added to a dying object or moved in or out of one, so the hooks cannot outdate these lists.
    const std::vector<SceneObject*> objects = GetSubtree(Inactive::Include);
    std::vector<Component*> components;
    for (SceneObject* object : objects) {
        object->m_Dying = true;
        object->m_ActiveInHierarchy = false;
        for (const Ref<Component>& component : object->m_Components) {
            component->m_Dying = true;
            components.push_back(component.Get());
        }
    }
    // Two loops, so that OnDisable has gone to the whole subtree before the first OnDestroy.
    for (Component* component : components)
        component->UpdateRunning();
    for (Component* component : components)
        component->RunOnDestroy();

    Transform* const parent = m_Transform->m_Parent;
    m_Transform->Unlink();
    // Marked only after the last OnDestroy, so that one component's hook can still use another's.
    // The lists that hold the components are cleared later still, because this loop works with
    // bare pointers.
    for (Component* component : components)
        component->MarkDestroyed();
    for (SceneObject* object : objects) {
        object->m_Components.clear();
        object->m_Transform->m_Listeners = 0;
        object->MarkDestroyed();
    }
    if (parent)
        parent->NotifyChildrenChanged();
}

// Results follow the order of the objects, then that of their components; an object with two
// matches gives both.
List<Ref<Component>> FindComponentsOn(const std::vector<SceneObject*>& objects, const TypeInfo& type)
{
    List<Ref<Component>> found;
    for (const SceneObject* object : objects) {
        for (const Ref<Component>& component : object->GetAllComponents()) {
            if (component->GetType().IsA(type))
                found.Add(component);
        }
    }
    return found;
}

void Describe(Type<SceneObject>& type)
{
    type.Summary("A node of the scene: a name, a layer, a transform and components.");
    type.Base<Entity>();
    type.Constructor([](std::string name, Ref<Transform> parent) -> SceneObject& {
            return SceneObject::Create(std::move(name), parent);
        })
        .Defaults("SceneObject", nullptr);
    type.StaticMethod("Find", &SceneObject::Find);
    type.Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer);
    type.Property("activeSelf", &SceneObject::IsActiveSelf, &SceneObject::SetActive).ReadOnly();
    type.Property("activeInHierarchy", &SceneObject::IsActiveInHierarchy);
    type.Property("transform", &SceneObject::GetTransform);
    type.Method("SetActive", &SceneObject::SetActive);
    type.Method("KeepAcrossScenes", &SceneObject::KeepAcrossScenes);
    type.Method("AddComponent",
                [](SceneObject& self, const TypeInfo& added) -> Component& { return self.AddComponent(added); });
    DescribeSearches(type);
}

} // namespace engine
