#pragma once

namespace KorvFramework::Socket {

// Socket settings shared by the transport's endpoints, fixed at creation.
class Common {
public:
    explicit Common(int maxMessageSize) : MaxMessageSize(maxMessageSize) {}

    bool NoDelay = true;
    int MaxMessageSize = 16384;
    int SendTimeout = 5000; // milliseconds
    int ReceiveTimeout = 0; // milliseconds; 0 = none
};

} // namespace KorvFramework::Socket
