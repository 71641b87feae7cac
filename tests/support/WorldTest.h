#pragma once

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/reflect/Registry.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>

namespace test {

// Not the whole namespace: it has a Ref and a Value of its own.
using testing::AllOf, testing::Contains, testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::IsEmpty,
    testing::Not, testing::Pair, testing::StartsWith;

std::filesystem::path SourceFolder();
std::filesystem::path BuildFolder();

/// A new empty folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }
    /// Makes the folders on the way.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view content) const;

private:
    std::filesystem::path m_Path;
};

/// Puts a setting of the whole process back as it was when the test ends, whatever the test set it to.
template<class Value>
class RestoredSetting {
public:
    RestoredSetting(Value (*get)(), void (*set)(Value)) : m_Set(set), m_Old(get()) {}
    ~RestoredSetting() { m_Set(m_Old); }
    RestoredSetting(const RestoredSetting&) = delete;
    RestoredSetting& operator=(const RestoredSetting&) = delete;

private:
    void (*m_Set)(Value);
    Value m_Old;
};

/// Puts variables of the environment back as they were, set or not, when it goes.
class RestoredEnvironment {
public:
    explicit RestoredEnvironment(std::initializer_list<const char*> names);
    ~RestoredEnvironment();
    RestoredEnvironment(const RestoredEnvironment&) = delete;
    RestoredEnvironment& operator=(const RestoredEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Old;
};

/// Collects the log. An error that the test has not taken by its end fails it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    // The messages of one level since the last time they were taken.
    std::vector<std::string> TakeInfos() { return Take(engine::LogLevel::Info); }
    std::vector<std::string> TakeWarnings() { return Take(engine::LogLevel::Warning); }
    std::vector<std::string> TakeErrors() { return Take(engine::LogLevel::Error); }

private:
    std::vector<std::string> Take(engine::LogLevel level);

    std::mutex m_Mutex;
    std::map<engine::LogLevel, std::vector<std::string>> m_Messages;
    engine::LogListener m_Listener;
};

/// A world with the scene's types, the game's layers, and an application whose roots are `folder`'s "package" and
/// "data". A fixture adds its library's types to `registry`.
class WorldTest : public testing::Test {
protected:
    WorldTest();

    /// Frames of 1/60 s.
    void Step(int frames = 1);
    void StepSeconds(double seconds);

    /// A new object with a T on it.
    template<class T>
    T& Spawn(std::string name = "Object", const engine::Ref<engine::Transform>& parent = nullptr)
    {
        return engine::SceneObject::Create(std::move(name), parent).AddComponent<T>();
    }

    /// The same, with `configure` setting its fields before OnCreate, as a scene file would.
    template<class T, std::invocable<T&> Configure>
    T& Spawn(std::string name, Configure configure, const engine::Ref<engine::Transform>& parent = nullptr)
    {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::CreateDormant(std::move(name));
        T& component = object->AddComponent<T>();
        configure(component);
        engine::SceneObject::Wake({&object, 1}, parent);
        return component;
    }

    LogCapture log;
    TemporaryFolder folder;
    engine::Registry registry;
    engine::World world{registry};
};

/// EXPECT_THAT(transform.GetPosition(), Near(Vector3(1, 2, 0)))
MATCHER_P2(Near, expected, tolerance, "is within " + std::to_string(tolerance) + " of " + engine::ToText(expected))
{
    *result_listener << "it is " << engine::ToText(arg);
    return glm::distance(arg, expected) <= tolerance;
}

auto Near(const auto& expected)
{
    return Near(expected, 1e-4f);
}

/// EXPECT_THAT([&] { list[3]; }, Raises("out of range"))
inline auto Raises(std::string part)
{
    return testing::ThrowsMessage<engine::Fault>(testing::HasSubstr(std::move(part)));
}

} // namespace test
