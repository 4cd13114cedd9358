#pragma once

#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <string>

namespace KestroCat::UI {

// Puts the current language's text of a term into the object's Text when it is created and again
// whenever the language changes, so the fixed captions of a template follow the language setting.
class LocalizedText : public Engine::Component {
    KC_COMPONENT(LocalizedText)

public:
    std::string term;

    void Awake() override;

private:
    void Apply();
    Engine::Subscription _languageChanges;
};

} // namespace KestroCat::UI
