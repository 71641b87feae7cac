/*
 * Ties a term to the Text on the same object. While enabled it is on the list in Localization that
 * LocalizeAll walks through, and each call of Localize looks up the translation and writes it to
 * the text.
 */
#include "kits/localization/LocalizedText.h"

#include "engine/reflect/Type.h"
#include "engine/ui/text/Text.h"
#include "kits/localization/Localization.h"

namespace engine {

void LocalizedText::SetTerm(std::string term)
{
    m_Term = std::move(term);
    // While disabled, the term is only stored; OnEnable brings the text up to date.
    if (IsActiveAndEnabled())
        Localize();
}

void LocalizedText::Localize()
{
    Text* text = GetSceneObject().FindComponent<Text>();
    const std::optional<std::string> translation = GetSystem<Localization>().Translate(m_Term);
    if (text && translation)
        text->SetText(*translation);
}

void LocalizedText::OnEnable()
{
    GetSystem<Localization>().m_Texts.Add(*this);
    Localize();
}

void LocalizedText::OnDisable()
{
    GetSystem<Localization>().m_Texts.Remove(*this);
}

void Describe(Type<LocalizedText>& type)
{
    type.Summary("Keeps the text on its object at the translation of a term.");
    type.Base<Component>();
    type.Property("term", &LocalizedText::GetTerm, &LocalizedText::SetTerm).Stored();
}

} // namespace engine
