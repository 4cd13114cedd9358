#include "game/protocol/RestRequests.h"
#include "game/protocol/UserRegisterModel.h"
#include "server/GameService.h"
#include "server/account/AccountService.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"

namespace KestroCatServer {

// The account's device is the player's union identifier: the client names itself by the
// same device identifier in "atVo" and in the socket's "from".
nlohmann::json CheckUserRegisterEndpoint(RestContext& context) {
    const std::string openId =
        BodyString(context.body, KestroCat::Protocol::CheckUserRegisterRequest::OpenIdKey);
    const auto device = context.account.DeviceOfOpenId(openId);
    if (!device) {
        throw ApiError(ApiCode::UnknownAccount, "openId was not issued by the account service");
    }
    const PlayerRecord player = context.game.Register(*device, openId);
    return KestroCat::Model::UserRegisterModel{.casId = player.casId, .unionId = player.unionId}.ToJson();
}

} // namespace KestroCatServer
