/*
 * Hands the widget types to the one shared component registry. OutlineEx and UIHollowOutImage are
 * registered together with the engine base each derives from, Engine::MeshModifier and
 * Engine::Graphic; the other three go in as roots.
 */
#include "framework/ui/FrameworkComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "framework/ui/DropdownExtension.h"
#include "framework/ui/OutlineEx.h"
#include "framework/ui/SafeAreaComponent.h"
#include "framework/ui/UIHollowOutImage.h"
#include "framework/ui/UISwitch.h"

namespace KorvFramework {

void RegisterFrameworkComponents() {
    auto& registry = Engine::ComponentRegistry::Instance();
    registry.RegisterRoot<SafeAreaComponent>();
    registry.Register<OutlineEx, Engine::MeshModifier>();
    registry.RegisterRoot<UISwitch>();
    registry.RegisterRoot<DropdownExtension>();
    registry.Register<UIHollowOutImage, Engine::Graphic>();
}

} // namespace KorvFramework
