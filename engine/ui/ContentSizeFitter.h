#pragma once

#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class FitMode { Unconstrained, PreferredSize };

// Resizes its object to the preferred size of its layout sources (a layout group, a text) on the
// chosen axes, keeping the anchors.
class ContentSizeFitter : public Component {
    KC_COMPONENT(ContentSizeFitter)

public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

} // namespace Engine
