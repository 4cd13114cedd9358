#pragma once

#include "engine/core/Subscription.h"
#include "engine/resources/ComponentMacros.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace KestroCat::Panel {

// One milestone row of the gift pack screen: the milestone, the normal reward ("Reward0") and the
// advanced reward ("Reward1") with their marks, the two collect buttons and the two state marks.
// The gift pack screen draws it (GiftPackPanel::RefreshRewardsListItem); the row only holds its
// objects and the one listener of each collect button. Main thread only.
class GiftPackRewardItem : public Engine::Component {
    KC_COMPONENT(GiftPackRewardItem)

public:
    // Replaces the buttons' listeners: a press runs only the action of the last drawing.
    void SetActions(std::function<void()> receive, std::function<void()> continueReceive);

private:
    friend class GiftPackPanel;

    // Bound by the template.
    Engine::Text* _desc = nullptr;
    Engine::Image* _reward0 = nullptr;
    Engine::Image* _reward0Icon = nullptr;
    Engine::Text* _reward0Count = nullptr;
    Engine::SceneObject* _reward0Mark0 = nullptr;
    Engine::Image* _reward1 = nullptr;
    Engine::Image* _reward1Icon = nullptr;
    Engine::Text* _reward1Count = nullptr;
    Engine::SceneObject* _reward1Mark0 = nullptr;
    Engine::SceneObject* _reward1Mark1 = nullptr;
    Engine::Button* _receiveBtn0 = nullptr;
    Engine::Button* _receiveBtn1 = nullptr;
    Engine::SceneObject* _receivedState0 = nullptr;
    Engine::SceneObject* _receivedState1 = nullptr;

    Engine::Subscription _receive;
    Engine::Subscription _continueReceive;
};

} // namespace KestroCat::Panel
