/*
 * Binds a row's objects to their template names and holds the listeners of its two collect
 * buttons, which the panel replaces each time it draws the row.
 */
#include "game/screens/GiftPackRewardItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <utility>

namespace KestroCat::Panel {

// A button the template did not bind gets an empty subscription, so the row works without it and
// no earlier listener stays behind. Both actions are moved in, so each belongs to its button's
// listener alone.
void GiftPackRewardItem::SetActions(std::function<void()> receive, std::function<void()> continueReceive) {
    // Assigning over a subscription ends the previous listener.
    _receive =
        _receiveBtn0 != nullptr ? _receiveBtn0->onClick.Listen(std::move(receive)) : Engine::Subscription();
    _continueReceive = _receiveBtn1 != nullptr ? _receiveBtn1->onClick.Listen(std::move(continueReceive))
                                               : Engine::Subscription();
}

KC_COMPONENT_FIELDS(GiftPackRewardItem) {
    using P = GiftPackRewardItem;
    // The panel reads these members directly as a friend, so renaming one affects its drawing code
    // as well as this list.
    type.Field("desc", &P::_desc)
        .Field("reward0", &P::_reward0)
        .Field("reward0Icon", &P::_reward0Icon)
        .Field("reward0Count", &P::_reward0Count)
        .Field("reward0Mark0", &P::_reward0Mark0)
        .Field("reward1", &P::_reward1)
        .Field("reward1Icon", &P::_reward1Icon)
        .Field("reward1Count", &P::_reward1Count)
        .Field("reward1Mark0", &P::_reward1Mark0)
        .Field("reward1Mark1", &P::_reward1Mark1)
        .Field("receiveBtn0", &P::_receiveBtn0)
        .Field("receiveBtn1", &P::_receiveBtn1)
        .Field("receivedState0", &P::_receivedState0)
        .Field("receivedState1", &P::_receivedState1);
}
KC_REGISTER_ROOT_COMPONENT(GiftPackRewardItem);

} // namespace KestroCat::Panel
