/*
 * Fills the Text on its own object with a localized term: Awake applies it once, then listens so
 * that a language change runs the same step again.
 */
#include "game/screens/LocalizedText.h"

#include "engine/platform/Localization.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/extensions/LocalizationExtension.h"

namespace KestroCat::UI {

void LocalizedText::Awake() {
    Apply();
    _languageChanges = Engine::Localization::ListenLanguageChanged([this] { Apply(); });
}

void LocalizedText::Apply() {
    // An object without a Text, or an empty term, is left alone.
    if (auto* text = GetSceneObject()->GetComponent<Engine::Text>(); text != nullptr && !term.empty()) {
        text->SetText(KorvFramework::Extensions::LocalizationExtension::Localization(term));
    }
}

KC_COMPONENT_FIELDS(LocalizedText) {
    type.Field("term", &LocalizedText::term);
}
KC_REGISTER_ROOT_COMPONENT(LocalizedText);

} // namespace KestroCat::UI
