#pragma once

#include <functional>
#include <string_view>

namespace KestroCat::Socket {

// The core loop's commands. Each is one envelope of "type" and "from", handed to the link;
// without a link the command is dropped (the state only ever changes by the server's answer).
class SocketMessageSender {
public:
    // Hands a text to the link; unset or without a link, texts are dropped.
    std::function<void(std::string_view)> transport;

    void SendOpenBox() const;
    void SendSaleEquipment() const;
    void SendWearEquipment() const;

private:
    void SendCommand(std::string_view type) const;
};

} // namespace KestroCat::Socket
