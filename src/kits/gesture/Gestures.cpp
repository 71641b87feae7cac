/*
 * Reads the hand once in each frame and gives that same reading to the recognizers in turn.
 */
#include "kits/gesture/Gestures.h"

#include "engine/reflect/Type.h"
#include "kits/gesture/Hand.h"

namespace engine {

Gestures::Gestures(World& world)
{
    world.Schedule(Phase::Gestures, [this] { RunFrame(); });
}

void Gestures::Add(GestureRecognizer& recognizer)
{
    const List<Ref<GestureRecognizer>>& recognizers = GetSystem<Gestures>().m_Recognizers;
    if (!recognizers.Contains(recognizer))
        recognizers.Add(recognizer);
}

void Gestures::Remove(GestureRecognizer& recognizer)
{
    GetSystem<Gestures>().m_Recognizers.Remove(recognizer);
    recognizer.Reset();
}

void Gestures::Shutdown()
{
    m_Recognizers.Clear();
}

void Gestures::RunFrame()
{
    const Hand hand = Hand::Read();
    // A copy, because listeners may add or remove recognizers meanwhile; the test below skips
    // those already removed.
    for (const Ref<GestureRecognizer>& recognizer : std::vector(m_Recognizers.Items())) {
        if (m_Recognizers.Contains(recognizer))
            recognizer->Process(hand);
    }
    // True once no finger stays down. It comes after the loop, so a tap still sees the long press
    // in the frame of the lifting.
    if (hand.left == hand.count)
        m_LongPress = false;
}

void Describe(Type<Gestures>& type)
{
    type.Summary("The recognizers that are given the touches, in the order added.");
    type.StaticMethod("Add", &Gestures::Add);
    type.StaticMethod("Remove", &Gestures::Remove);
}

} // namespace engine
