/*
 * Reads the comma-separated text of an animation event and applies it to an Animator. An EventText
 * splits its text once, on construction; the getters then parse single parts by index, and
 * SetParameter picks the Animator setter from the type it reads. Failed checks and parses are
 * logged here and handed back as false or an empty optional, so a caller can simply stop.
 */
#include "puzzle/drivers/Orders.h"

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"

namespace host {

EventText::EventText(std::string_view text) : m_Text(text), m_Parts(Split(text, ',')) {}

bool EventText::Expect(std::size_t least, std::size_t most, std::string_view format) const
{
    const bool fits = m_Parts.size() >= least && m_Parts.size() <= most;
    if (!fits)
        LogError("Invalid parameter format. Expected format: {}", format);
    return fits;
}

std::optional<int> EventText::GetInt(std::size_t index) const
{
    // An index beyond the last part reaches the parser as empty text, so no bounds check is needed
    // first.
    const std::optional<int> number = ParseInt((*this)[index]);
    if (!number)
        LogError("\"{}\" is not an integer, in \"{}\"", (*this)[index], m_Text);
    return number;
}

std::optional<float> EventText::GetFloat(std::size_t index) const
{
    const std::optional<float> number = ParseFloat((*this)[index]);
    if (!number)
        LogError("\"{}\" is not a number, in \"{}\"", (*this)[index], m_Text);
    return number;
}

void EventText::SetParameter(std::size_t first, const Ref<Animator>& animator) const
{
    const std::string kind = ToLower((*this)[first]);
    const std::string_view name = (*this)[first + 1];
    // With "door,float,Speed,1.5" and `first` 1, the type is part 1, the name part 2 and the value
    // part 3.
    const std::size_t valueIndex = first + 2;
    // `value` is an empty pack for the triggers and one argument for the rest. The setter is
    // deduced from its address, so an overloaded Animator method could not be passed without a
    // cast.
    const auto apply = [&](auto setter, auto... value) {
        if (animator)
            std::invoke(setter, *animator, name, value...);
    };

    if (kind == "trigger") {
        apply(&Animator::SetTrigger);
    } else if (kind == "resettrigger") {
        apply(&Animator::ResetTrigger);
    } else if (kind == "int" || kind == "integer") {
        if (const std::optional<int> value = GetInt(valueIndex))
            apply(&Animator::SetInteger, *value);
    } else if (kind == "float") {
        if (const std::optional<float> value = GetFloat(valueIndex))
            apply(&Animator::SetFloat, *value);
    } else if (kind == "bool" || kind == "boolean") {
        // Only the type is lowercased, not the value: "Bool,Open,1" sets true, but
        // "bool,Open,TRUE" sets false without a message, as does a missing value.
        const std::string_view value = (*this)[valueIndex];
        apply(&Animator::SetBool, value == "true" || value == "True" || value == "1");
    } else if (kind == "string") {
        LogError("Animator does not support String parameters directly.");
    } else {
        LogError("Unknown parameter type: {}", (*this)[first]);
    }
}

bool CheckAssigned(const Ref<Animator>& animator, LogLevel level)
{
    if (!animator)
        WriteLog(level, "Animator component is not assigned.");
    return static_cast<bool>(animator);
}

void PlayState(Animator& animator, std::string_view state, LogLevel level)
{
    if (state.empty())
        WriteLog(level, "Animation name is null or empty. / animationName: ");
    else
        animator.Play(state);
}

} // namespace host
