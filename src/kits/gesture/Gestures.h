#pragma once

#include "engine/scene/World.h"
#include "kits/gesture/GestureRecognizer.h"

namespace engine {

/// The recognizers that are given the touches, in the order added. It holds them across scenes until they are removed,
/// so a component that adds one removes it in OnDestroy.
class Gestures : public System {
public:
    explicit Gestures(World& world);

    /// It waits for the next finger to land. Adding it again changes nothing.
    static void Add(GestureRecognizer& recognizer);
    /// A gesture in progress is dropped without a report.
    static void Remove(GestureRecognizer& recognizer);

    void Shutdown() override;

private:
    friend class LongPressGestureRecognizer;
    friend class TapGestureRecognizer;
    friend void Describe(Type<Gestures>&);

    static void NoteLongPress() { GetSystem<Gestures>().m_LongPress = true; }
    static bool IsLongPressUnderWay() { return GetSystem<Gestures>().m_LongPress; }

    void RunFrame();

    List<Ref<GestureRecognizer>> m_Recognizers;
    bool m_LongPress = false;
};

} // namespace engine
