/*
 * Sends the core loop's commands: each public method picks a type name, and SendCommand builds the
 * envelope, turns it into text and passes it to transport.
 */
#include "game/core/socket/SocketMessageSender.h"

#include "game/core/socket/SocketConstants.h"
#include "game/core/socket/SocketParamSort.h"

namespace KestroCat::Socket {

void SocketMessageSender::SendOpenBox() const {
    SendCommand(SocketConstants::OpenBox);
}

void SocketMessageSender::SendSaleEquipment() const {
    SendCommand(SocketConstants::SaleEquipment);
}

void SocketMessageSender::SendWearEquipment() const {
    SendCommand(SocketConstants::WearEquipment);
}

void SocketMessageSender::SendCommand(std::string_view type) const {
    if (!transport) {
        return;
    }
    // The text is a temporary that ends with this statement, so transport must send or copy it
    // before returning.
    transport(SocketParamSort::NewByType(type).GetParamData().dump());
}

} // namespace KestroCat::Socket
