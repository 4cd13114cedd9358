/*
 * Runs the login as a chain of asynchronous requests: GetCasRT obtains a token, CasVisitorLogin
 * exchanges it for an openid, and CheckUserRegister turns that into the final answer. Each step
 * hands the same callback to the next, and a step that fails reports false and ends the chain
 * there. On the way the singleton keeps the device login in LoginModel, and UserInfoManager
 * receives the CAS id.
 */
#include "game/core/startup/KorvPayLoginManager.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "game/core/rest/CASRTModel.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/state/UserInfoManager.h"

#include <exception>
#include <nlohmann/json.hpp>

namespace KestroCat::Manager {

// Called from the catch blocks, which pass the current exception. Static, so the last step can use
// it without capturing the manager. An empty callback is allowed; the error is still logged.
void KorvPayLoginManager::Fail(const Callback& callback, const std::exception_ptr& error) {
    Engine::Log::Error("网络异常{}", Engine::ExceptionText(error));
    if (callback) {
        callback(false);
    }
}

void KorvPayLoginManager::GetCasRT(Callback callback) {
    Network::NetworkClient::GetCasRT().ContinueWith([this, callback](const Engine::Task<std::string>& task) {
        std::string response;
        std::optional<std::string> requestToken;
        // A failed request, malformed JSON and a model that cannot be read all end in the same
        // catch. The response is kept outside the block so that the log below can show it.
        try {
            response = task.GetResult();
            const Model::CASRTModel model = Model::CASRTModel::FromJson(nlohmann::json::parse(response));
            if (model.data && !model.data->requestToken.empty()) {
                requestToken = model.data->requestToken;
            }
        } catch (...) {
            Fail(callback, std::current_exception());
            return;
        }
        // Here the answer was readable but its data was absent or its token empty, so there is no
        // exception to log, only the raw response.
        if (!requestToken) {
            Engine::Log::Error("请求失败 ~ 获取数据失败 response = {}", response);
            if (callback) {
                callback(false);
            }
            return;
        }
        CasVisitorLogin(*requestToken, callback);
    });
}

void KorvPayLoginManager::CasVisitorLogin(const std::string& requestToken, Callback callback) {
    Network::NetworkClient::CasVisitorLogin(requestToken)
        .ContinueWith([this, callback](const Engine::Task<std::string>& task) {
            Model::VisitorLoginModel model;
            try {
                model = Model::VisitorLoginModel::FromJson(nlohmann::json::parse(task.GetResult()));
            } catch (...) {
                Fail(callback, std::current_exception());
                return;
            }
            if (model.openid.empty()) {
                if (callback) {
                    callback(false);
                }
                return;
            }
            // Stored before the registration check, so it stays set even when that check then
            // reports false.
            LoginModel = model;
            CheckUserRegister(model.openid, callback);
        });
}

void KorvPayLoginManager::CheckUserRegister(const std::string& openId, Callback callback) {
    Network::NetworkClient::CheckUserRegister(openId).ContinueWith(
        [callback](const Engine::Task<Model::UserRegisterModel>& task) {
            Model::UserRegisterModel result;
            try {
                result = task.GetResult();
            } catch (...) {
                Fail(callback, std::current_exception());
                return;
            }
            const bool valid = result.IsValid();
            if (valid) {
                // Written before the callback runs, so a callback that gets true can already read
                // the id.
                UserInfoManager::Instance().CAS_UnionId = *result.casId;
            }
            if (callback) {
                callback(valid);
            }
        });
}

} // namespace KestroCat::Manager
