#pragma once

#include "engine/reflect/Marshal.h"

#include <vector>

namespace engine {

/// A script's table. One table is always the same object, so two Refs are equal exactly when the tables are; to release
/// it, drop the Ref. A script error on the way, from a metamethod for instance, is raised as a Fault.
class Table : public Object {
public:
    virtual Value GetValue(const Value& key) const = 0;
    virtual void SetValue(const Value& key, const Value& value) = 0;
    /// As the # operator counts.
    virtual int GetLength() const = 0;
    /// In an order that is the same in every run.
    virtual std::vector<std::pair<Value, Value>> GetEntries() const = 0;

    /// Raises when the entry is no T. A missing one is an empty Ref or Callback.
    template<class T>
    T Get(std::string_view key) const
    {
        return FromValue<T>(GetValue(std::string(key)));
    }

    template<class T>
    void Set(std::string_view key, const T& value)
    {
        SetValue(std::string(key), ToValue(value));
    }
};

} // namespace engine
