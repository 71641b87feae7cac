#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/script/Interpreter.h"

namespace engine::script {

/// The userdata in which a script holds a host object or its own copy of a record.
class Box {
public:
    /// Prepares a new state.
    static void Open(lua_State* lua);

    /// Null for any other value. A box is known by its first word, which no script can forge, and not by its metatable.
    static Box* Find(lua_State* lua, int index)
    {
        auto* box = static_cast<Box*>(lua_touserdata(lua, index));
        return box && box->m_Mark == &kMark ? box : nullptr;
    }

    /// What the members of `type` take as self, from the first argument. Raises when that is something else or has been
    /// destroyed.
    static void* GetSelf(lua_State* lua, const TypeInfo& type)
    {
        const Box* box = Find(lua, 1);
        void* self = box && (box->m_Type == &type || box->m_Type->IsA(type)) ? box->GetInstance() : nullptr;
        if (!self)
            RaiseBadSelf(lua, type);
        return self;
    }

    static void PushRecord(lua_State* lua, const Value& record);
    /// Pushes nothing unless the object has a box, as it may also once it is destroyed.
    static bool PushExisting(lua_State* lua, const Ref<Object>& object);
    /// Nil for a destroyed object, whose type is no longer known.
    static void PushNew(lua_State* lua, const Ref<Object>& object);

    const TypeInfo& GetType() const { return *m_Type; }
    /// Null once the object is destroyed.
    void* GetInstance() const { return m_Record ? m_Record : m_Object.Get(); }
    Value GetValue() const { return m_Record ? Value(*m_Type, m_Record) : Value(m_Object); }

    /// The __gc of the types that NeedsFinalizer.
    static int Finalize(lua_State* lua);
    static bool NeedsFinalizer(const TypeInfo& type) { return type.kind == TypeKind::Object || !type.layout.trivial; }

private:
    static constexpr char kMark = 0;

    explicit Box(const TypeInfo& type) : m_Type(&type) {}

    static Box& PushEmpty(lua_State* lua, const TypeInfo& type, std::size_t extraBytes = 0);
    [[noreturn]] static void RaiseBadSelf(lua_State* lua, const TypeInfo& type);

    const char* m_Mark = &kMark;
    const TypeInfo* m_Type;
    Ref<Object> m_Object;     // The object, or what keeps a record that has a destructor.
    void* m_Record = nullptr; // A trivial one lies just behind the box.
};

} // namespace engine::script
