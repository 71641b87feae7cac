#pragma once

#include "engine/reflect/Object.h"

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The described types by name. The Add functions are defined in Type.h.
class Registry {
public:
    /// Calls `Describe(Type<T>&)`. The name is the one that scripts use: "Engine.Transform", "Host.NewBook.Paper".
    template<class T>
    void Add(std::string_view name);
    template<class T>
    void Add(std::string_view name, void (*describe)(Type<T>&));
    /// For a description that several types share, each with its own summary.
    template<class T>
    void Add(std::string_view name, void (*describe)(Type<T>&), std::string_view summary);
    template<class E>
    void AddEnum(std::string_view name, std::initializer_list<std::pair<const char*, E>> enumerators,
                 std::string_view summary = {});

    /// The leading "Host." or "Engine." may be left out; the host's type wins when both have the name.
    const TypeInfo* Find(std::string_view name) const;

    /// Nested types too, in the order added.
    const std::vector<const TypeInfo*>& GetTypes() const { return m_Types; }

    /// One line for each member that uses a type which nothing has described, and so could be neither stored nor
    /// used by a script.
    std::vector<std::string> FindUndescribed() const;

private:
    void Index(const TypeInfo& type);

    std::vector<const TypeInfo*> m_Types;
    std::map<std::string, const TypeInfo*, std::less<>> m_ByName;
};

} // namespace engine
