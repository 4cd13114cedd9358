#pragma once

#include "framework/Singleton.h"
#include "game/core/rest/VisitorLoginModel.h"

#include <functional>
#include <optional>
#include <string>

namespace KestroCat::Manager {

// The three-step login: a request token from the account service, the device login with it,
// then the game server's registration check. Each callback gets true only when the whole
// chain from that step on succeeded. Main thread only.
class KorvPayLoginManager : public KorvFramework::Singleton<KorvPayLoginManager> {
public:
    using Callback = std::function<void(bool)>;

    // The device login of the last successful attempt.
    std::optional<Model::VisitorLoginModel> LoginModel;

    void GetCasRT(Callback callback);
    void CasVisitorLogin(const std::string& requestToken, Callback callback);
    void CheckUserRegister(const std::string& openId, Callback callback);
    void LoginAction() {}

private:
    static void Fail(const Callback& callback, const std::exception_ptr& error);
};

} // namespace KestroCat::Manager
