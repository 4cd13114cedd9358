#pragma once

#include <string_view>

namespace KestroCat::Socket {

// Wire words of the game socket.
struct SocketConstants {
    SocketConstants() = delete;

    static constexpr std::string_view KeyType = "type";
    static constexpr std::string_view KeyFrom = "from";
    static constexpr std::string_view KeyBody = "body";
    static constexpr int SocketPort = 10810;
    // Local development server; the game takes its host from the main page data.
    static constexpr std::string_view SocketHost = "127.0.0.1";

    static constexpr std::string_view HandShake = "handshake";
    static constexpr std::string_view OpenBox = "openBox";
    static constexpr std::string_view SaleEquipment = "sale";
    static constexpr std::string_view WearEquipment = "wear";
    static constexpr std::string_view LevelUp = "levelUp";
    static constexpr std::string_view CurTask = "task";
    static constexpr std::string_view PlayerInfo = "playerInfo";
    static constexpr std::string_view BoxLvUp = "boxLvUp";
    static constexpr std::string_view BoxExp = "boxExp";
    static constexpr std::string_view Error = "error";
    static constexpr std::string_view BoxLvAcc = "boxLvAcc";
    static constexpr std::string_view ServerUpdate = "serverUpdate";
    static constexpr std::string_view FinishTask = "finishTask";
};

} // namespace KestroCat::Socket
