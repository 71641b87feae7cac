#pragma once

#include "engine/reflect/Map.h"
#include "support/Serializable2DList.h"

namespace engine {
class CommandList;
class Material;
class RenderTexture;
class SpriteMask;
class SpriteRenderer;
class Texture;
} // namespace engine

namespace host {

/// Small operations on the engine's types, for host code. Scripts do not see them.
struct ExtensionMethod {
    static constexpr float EPSILON = 0x1p-24f;
    /// The number of the shader property "_MainTex".
    static const int MAIN_TEX;

    static void SetPositionX(Transform& transform, float x);
    static void SetPositionY(Transform& transform, float y);
    static void SetPositionZ(Transform& transform, float z);
    static void SetLocalPositionX(Transform& transform, float x);
    static void SetLocalPositionY(Transform& transform, float y);
    static void SetLocalPositionZ(Transform& transform, float z);
    // The two other local factors take the world scale's values: authored scenes may depend on it.
    static void SetScaleX(Transform& transform, float x);
    static void SetScaleY(Transform& transform, float y);
    static void SetScaleZ(Transform& transform, float z);
    /// The children go at the end of the frame.
    static void ClearAllChild(Transform& transform);

    /// Puts the object at z = 0, with that fraction of its sprite's box on `pos`, as if the sprite's own pivot were its
    /// centre. Logs a warning every time, and raises without a sprite.
    static void SetPositionWithPivot(SpriteRenderer& renderer, Vector2 pos, Vector2 pivot);
    static void SetPositionWithPivot(SpriteMask& mask, Vector2 pos, Vector2 pivot);
    /// Does nothing.
    static void SetRotationWithPivot(SpriteRenderer&, Vector2 /*rotation*/, Vector2 /*pivot*/) {}

    /// Records a draw of `source` over all of `destination`.
    static void BlitProcedural(CommandList& commands, Texture& source, const Ref<RenderTexture>& destination,
                               Material& material, int passIndex);

    static Vector3 Multi(Vector3 a, Vector3 b) { return a * b; }
    static Vector2 ToVector2(Vector3 vector) { return {vector.x, vector.y}; }
    static Vector3 ToVector3(Vector2 vector) { return {vector, 0}; }

    /// Touching edges do not count, and `allowInverse` changes nothing.
    static bool IsOverlap(const Rect& rect, const Rect& other, bool allowInverse = false);
    static bool QuickApproximate(float a, float b);
    static bool Approximately(const Rect& a, const Rect& b);
    static Vector4 ToMinMaxVector(const Rect& rect) { return {rect.Min(), rect.Max()}; }

    template<class T>
    static std::string DebugListStr(const List<T>& list)
    {
        std::string text = "<color=#FFA500>List Debug</color>\n<color=#00FFFF>";
        for (const T& element : list)
            text += ToValue(element).ToString() + ' ';
        return text + "</color>\n";
    }

    template<class T>
    static void DebugList(const List<T>& list)
    {
        WriteLog(LogLevel::Warning, DebugListStr(list));
    }

    // These four raise when there is no last one.
    template<class T>
    static T Last(const List<T>& list)
    {
        return list[list.Count() - 1];
    }

    template<class T>
    static List<T> Last(const Serializable2DList<T>& rows)
    {
        return Last(rows.data);
    }

    template<class T>
    static void RemoveLast(const List<T>& list)
    {
        list.RemoveAt(list.Count() - 1);
    }

    template<class T>
    static void RemoveLast(Serializable2DList<T>& rows)
    {
        RemoveLast(rows.data);
    }

    /// Removes one occurrence for each of `removes`, the last ones first. Raises, before it removes any, when either
    /// list holds an absent element.
    template<class T>
    static void RemoveRange(const List<T>& list, const List<T>& removes)
    {
        if (HoldsAbsent(list) || HoldsAbsent(removes))
            throw Fault("RemoveRange cannot count an absent element");
        Map<T, int> counts;
        for (const T& element : removes)
            ++counts.GetOrAdd(element);
        for (int index = list.Count() - 1; index >= 0; --index) {
            if (int* count = counts.Find(list[index]); count && (*count)-- > 0)
                list.RemoveAt(index);
        }
    }

    /// Appends `value` `count` times; in place of an absent object, a new one each time.
    template<class T>
    static void InitElement(const List<T>& list, int count, std::type_identity_t<T> value)
    {
        for (int added = 0; added < count; ++added)
            list.Add(OrNew(value));
    }

    /// The value under `key` if it is a Cast, else `defaultValue`. A missing key counts as holding V's own default, so
    /// a map of integers gives 0 for it, not `defaultValue`.
    template<class K, class V, class Cast>
    static Cast TryGetValue(const Map<K, V>& map, const std::type_identity_t<K>& key, Cast defaultValue)
    {
        const V* found = map.Find(key);
        const Value value = found ? ToValue(*found) : std::same_as<V, std::string> ? Value() : ToValue(V());
        return IsInstance(value, TypeOf<V>(), TypeOf<Cast>()) ? FromValue<Cast>(value) : defaultValue;
    }

private:
    static bool IsInstance(const Value& value, const TypeInfo& declared, const TypeInfo& wanted);

    template<class T>
    static bool HoldsAbsent(const List<T>& list)
    {
        return std::ranges::any_of(list.Items(), [](const T& element) { return ToValue(element).IsNil(); });
    }

    template<class T>
    static T OrNew(const T& value)
    {
        return value;
    }

    template<class T>
    static Ref<T> OrNew(const Ref<T>& object)
    {
        return object.GetIdentity() ? object : New<T>();
    }
};

} // namespace host
