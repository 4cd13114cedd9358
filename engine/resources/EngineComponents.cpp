/*
 * Registers the engine's UI component types, each with the base whose fields it inherits. The
 * ComponentRegistry constructor runs this and passes itself in, because calling Instance at that
 * point would re-enter its unfinished initialisation.
 */
#include "engine/resources/EngineComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalGradient.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

// A base is stored by name and looked up only in FindField, so the order of these lines does not
// matter. Each base still needs its own entry: a field of LayoutGroup set on a VerticalLayoutGroup
// is found by going through LinearLayoutGroup to LayoutGroup, and a missing link would end that
// search early.
void EngineComponents::RegisterAll(ComponentRegistry& r) {
    r.RegisterRoot<Canvas>();
    r.RegisterRoot<CanvasScaler>();
    r.RegisterRoot<CanvasGroup>();
    r.RegisterRoot<RectMask>();
    r.RegisterRoot<Graphic>();
    r.Register<Image, Graphic>();
    r.Register<RawImage, Graphic>();
    r.Register<Text, Graphic>();
    r.RegisterRoot<MeshModifier>();
    r.Register<VerticalGradient, MeshModifier>();
    r.RegisterRoot<Selectable>();
    r.Register<Button, Selectable>();
    r.Register<Toggle, Selectable>();
    r.Register<Slider, Selectable>();
    r.Register<Dropdown, Selectable>();
    r.RegisterRoot<ToggleGroup>();
    r.RegisterRoot<ScrollRect>();
    r.RegisterRoot<LayoutGroup>();
    r.Register<LinearLayoutGroup, LayoutGroup>();
    r.Register<VerticalLayoutGroup, LinearLayoutGroup>();
    r.Register<HorizontalLayoutGroup, LinearLayoutGroup>();
    r.Register<GridLayoutGroup, LayoutGroup>();
    r.RegisterRoot<ContentSizeFitter>();
    r.RegisterRoot<LayoutElement>();
}

} // namespace Engine
