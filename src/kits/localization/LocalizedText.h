#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// While enabled, keeps the UI text or world text on its object at the translation of a term. For a term that no
/// source has, the text stays as it is.
class LocalizedText final : public Component {
public:
    const std::string& GetTerm() const { return m_Term; }
    void SetTerm(std::string term);
    void Localize();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void Describe(Type<LocalizedText>&);

    std::string m_Term;
};

} // namespace engine
