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
    // How long a connect may wait for the peer's answer before the attempt fails; 0 = the
    // system's own limit (minutes, when nothing answers at all).
    int ConnectTimeout = 0; // milliseconds
};

} // namespace KorvFramework::Socket
