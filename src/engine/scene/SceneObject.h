#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <span>
#include <vector>

namespace engine {

/// Whether a search also looks at objects that are inactive.
enum class Inactive { Skip, Include };

/// A node of the scene: a name, a layer, a transform and components. The world keeps it until it is destroyed.
///
/// A dormant tree is outside the scene: no hook of it runs and no search finds it. Templates stay that way, and trees
/// being loaded or copied are that way until they are complete.
class SceneObject final : public Entity {
public:
    /// Under a dormant parent the object is dormant too.
    static SceneObject& Create(std::string name, const Ref<Transform>& parent = nullptr);
    static SceneObject& CreateDormant(std::string name);
    /// Puts dormant roots into the scene, under `parent` if given, and wakes them together. Local values are kept.
    /// `place` may move each root once it is under the parent, before anything in it is created.
    static void Wake(std::span<const Ref<SceneObject>> roots, const Ref<Transform>& parent = nullptr,
                     const std::function<void(Transform&)>& place = nullptr);

    /// The first active object of that name, depth first. "a/b" is a child b of any a; "/a/b" starts at a root.
    static Ref<SceneObject> Find(std::string_view path);

    const std::string& GetName() const override { return m_Name; }
    void SetName(std::string name) override { m_Name = std::move(name); }
    int GetLayer() const { return m_Layer; }
    /// Raises outside 0 to 31.
    void SetLayer(int layer);
    Transform& GetTransform() const { return *m_Transform; }

    bool IsActiveSelf() const { return m_ActiveSelf; }
    bool IsActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);
    bool IsDormant() const { return m_Dormant; }

    /// Lets this object's root, and so its whole tree, survive scene loads.
    void KeepAcrossScenes();

    /// Adds the components that it requires first. On an active object OnCreate and OnEnable have run on return.
    template<class T>
    T& AddComponent()
    {
        return static_cast<T&>(Attach(New<T>()));
    }
    Component& AddComponent(const TypeInfo& type);
    /// Leaves out the required components, for a loader or a copy that is about to add them itself.
    Component& AddComponentAlone(const TypeInfo& type);
    /// Adds whatever the object's components require and it lacks.
    void AddRequiredComponents();

    template<class T>
    T& GetOrAddComponent()
    {
        T* found = FindComponent<T>();
        return found ? *found : AddComponent<T>();
    }

    /// In the order added, the transform first. The live list: copy it before calling anything that may change it.
    const std::vector<Ref<Component>>& GetAllComponents() const { return m_Components; }

    /// The first that is a T, which may be an interface. The pointer is good until the frame ends.
    template<class T>
    T* FindComponent() const
    {
        for (const Ref<Component>& component : m_Components) {
            if (T* match = dynamic_cast<T*>(component.Get()))
                return match;
        }
        return nullptr;
    }

    template<class T>
    Ref<T> GetComponent() const
    {
        return FindComponent<T>();
    }
    Ref<Component> GetComponent(const TypeInfo& type) const;

    template<class T>
    std::vector<Ref<T>> GetComponents() const
    {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// On this object and below, depth first.
    template<class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const
    {
        std::vector<Ref<T>> found;
        for (const SceneObject* object : GetSubtree(inactive))
            object->Collect(found);
        return found;
    }

    template<class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const
    {
        for (const SceneObject* object : GetSubtree(inactive)) {
            if (T* found = object->FindComponent<T>())
                return found;
        }
        return nullptr;
    }

    /// The nearest on this object or above, active or not.
    template<class T>
    Ref<T> GetComponentInParent() const
    {
        for (const SceneObject* object = this; object; object = object->GetParentObject()) {
            if (T* found = object->FindComponent<T>())
                return found;
        }
        return nullptr;
    }

    /// Null for a root.
    SceneObject* GetParentObject() const;
    /// This object and those below it, each before its children. Skipping goes by each descendant's own active flag.
    std::vector<SceneObject*> GetSubtree(Inactive inactive) const;

    void DestroyNow() override;

private:
    template<class T, class... Args>
    friend Ref<T> New(Args&&... args);
    friend class Component;
    friend class Transform;
    friend class World;
    friend void Describe(Type<SceneObject>&);

    explicit SceneObject(std::string name);

    template<class T>
    void Collect(std::vector<Ref<T>>& found) const
    {
        for (const Ref<Component>& component : m_Components) {
            if (T* match = dynamic_cast<T*>(component.Get()))
                found.emplace_back(match);
        }
    }

    void AppendSubtree(Inactive inactive, std::vector<SceneObject*>& objects);
    void CheckAlive() const;
    Component& Attach(const Ref<Component>& component);
    void Adopt(const Ref<Component>& component);
    void AddRequirementsOf(const TypeInfo& type);
    /// Brings the subtree's active flags up to date and sends the hooks that follow from them.
    void UpdateActive();
    void UpdateActiveFlags(std::vector<Ref<Component>>& affected);
    static void SendActivationHooks(const std::vector<Ref<Component>>& affected);
    void Notify(std::string_view hookName, void (Component::*hook)());
    void NotifyReparented(bool worldPositionStays);

    std::string m_Name;
    Transform* m_Transform = nullptr;
    std::vector<Ref<Component>> m_Components;
    Ref<SceneObject> m_Self; // The world's hold on it.
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_Dormant = true;
    bool m_Kept = false;
    bool m_Dying = false;
};

template<class T>
Ref<T> Component::GetComponent() const
{
    return m_Owner->GetComponent<T>();
}

} // namespace engine
