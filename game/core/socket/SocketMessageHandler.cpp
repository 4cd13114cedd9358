#include "game/core/socket/SocketMessageHandler.h"

#include "engine/core/Log.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/RestEnvelope.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/socket/SocketConstants.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/model/Equipment.h"
#include "game/model/JsonFields.h"
#include "game/model/ModelDecodeError.h"
#include "game/protocol/BoxLvAcc.h"
#include "game/protocol/ErrorMsg.h"
#include "game/protocol/FinishTask.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace KestroCat::Socket {

namespace {

using Define::KestroCatNotifyConstants;
using Model::MainlineTaskConditionsType;
using nlohmann::json;

// Deeply nested text is refused before parsing: decoding and logging walk it recursively.
void RefuseDeepNesting(std::string_view text) {
    if (KorvFramework::Network::RestEnvelope::NestsTooDeeply(text)) {
        throw std::runtime_error("message nests too deeply");
    }
}

// The message's body. Text is what the emptiness rule looks at: a JSON string's content,
// "" for null, any other value's JSON text. A string body carries JSON text of its own.
struct Body {
    const json* node = nullptr;
    bool empty = true;

    json Decode() const {
        if (node->is_string()) {
            const auto& text = node->get_ref<const std::string&>();
            RefuseDeepNesting(text);
            return Model::JsonFields::Parse(text);
        }
        return *node;
    }
};

Body ReadBody(const json& root) {
    Body body;
    const auto found = root.find(SocketConstants::KeyBody);
    if (found == root.end()) {
        return body;
    }
    body.node = &*found;
    body.empty = found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty());
    return body;
}

std::string TypeText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool IsEmptyObject(const json& value) {
    return value.is_object() && value.empty();
}

// The piece named by "equipId", or null when the key is missing.
Model::EquipmentPtr DecodePiece(const json& body) {
    Model::JsonFields::RequireObject(body, "equipment message");
    std::string equipId;
    const auto found = body.find("equipId");
    if (found == body.end() || found->is_null()) {
        return nullptr;
    }
    Model::JsonFields::ReadString(body, "equipId", equipId);
    return Model::Equipment::ParseShared(equipId);
}

bool NeedsBody(std::string_view type) {
    return type == SocketConstants::OpenBox || type == SocketConstants::WearEquipment ||
           type == SocketConstants::SaleEquipment || type == SocketConstants::LevelUp ||
           type == SocketConstants::PlayerInfo || type == SocketConstants::CurTask ||
           type == SocketConstants::FinishTask;
}

} // namespace

void SocketMessageHandler::MessageHandler(std::string_view messageStr) {
    try {
        MessageHandlerSort(messageStr);
    } catch (const std::exception& e) {
        Engine::Log::Error("socket消息异常: {0}", e.what());
    }
}

void SocketMessageHandler::SendMainLineTask(const Model::MainlineTaskProgress& task) {
    DispatchListener(KestroCatNotifyConstants::MainlineTaskProgressEvent, task);
}

void SocketMessageHandler::MessageHandlerSort(std::string_view messageStr) {
    RefuseDeepNesting(messageStr);
    const json root = json::parse(messageStr);
    if (!root.is_object()) {
        return;
    }
    const auto typeNode = root.find(SocketConstants::KeyType);
    if (typeNode == root.end()) {
        return;
    }
    const std::string type = TypeText(*typeNode);
    const Body body = ReadBody(root);
    if (body.empty && NeedsBody(type)) {
        return;
    }
    auto& store = Manager::UserInfoManager::Instance();

    if (type == SocketConstants::HandShake) {
        if (onHeartbeatAnswer) {
            onHeartbeatAnswer();
        }
    } else if (type == SocketConstants::OpenBox) {
        const auto piece = DecodePiece(body.Decode());
        if (!piece) {
            return;
        }
        store.ApplyOpenBox(piece);
        SendMainLineTask({MainlineTaskConditionsType::OpenBoxTimes, 1});
    } else if (type == SocketConstants::WearEquipment) {
        const auto piece = DecodePiece(body.Decode());
        if (!piece) {
            return;
        }
        store.ApplyWear(piece);
        SendMainLineTask(
            {MainlineTaskConditionsType::WearingEquipment, static_cast<int32_t>(piece->Rarity())});
    } else if (type == SocketConstants::SaleEquipment) {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        const int32_t gained = store.ApplySale(Model::UserBaseInfo::FromJson(decoded));
        SendMainLineTask({MainlineTaskConditionsType::SaleEquipment, gained});
    } else if (type == SocketConstants::LevelUp) {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        const auto level = Model::UserBaseInfo::FromJson(decoded);
        store.ApplyLevelUp(level);
        SendMainLineTask({MainlineTaskConditionsType::PlayerLevel, level.Level});
    } else if (type == SocketConstants::PlayerInfo) {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        store.ApplyPlayerInfo(Model::UserInfo::FromJson(decoded));
    } else if (type == SocketConstants::CurTask) {
        const json decoded = body.Decode();
        std::optional<Model::CurMainlineTaskMsg> task;
        if (!decoded.is_null()) {
            task = Model::CurMainlineTaskMsg::FromJson(decoded);
        }
        DispatchListener(KestroCatNotifyConstants::UpdateCurMainlineTaskData, task);
    } else if (type == SocketConstants::FinishTask) {
        const json decoded = body.Decode();
        std::optional<Model::FinishTask> finished;
        if (!decoded.is_null() && !IsEmptyObject(decoded)) {
            finished = Model::FinishTask::FromJson(decoded);
        }
        DispatchListener(KestroCatNotifyConstants::FinishTask, finished);
    } else if (type == SocketConstants::BoxExp) {
        DispatchListener(KestroCatNotifyConstants::BoxExp, std::string());
    } else if (type == SocketConstants::BoxLvUp) {
        DispatchListener(KestroCatNotifyConstants::BoxLvUp, std::string());
    } else if (type == SocketConstants::BoxLvAcc) {
        std::optional<Model::BoxLvAcc> acc;
        if (!body.empty) {
            const json decoded = body.Decode();
            if (!decoded.is_null()) {
                acc = Model::BoxLvAcc::FromJson(decoded);
            }
        }
        DispatchListener(KestroCatNotifyConstants::BoxSpeedup, acc);
    } else if (type == SocketConstants::Error) {
        if (body.empty) {
            return;
        }
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        store.ApplyError(Model::ErrorMsg::FromJson(decoded));
    } else if (type == SocketConstants::ServerUpdate) {
        UI::GameToast::ShowCenter(
            KorvFramework::Extensions::LocalizationExtension::Localization("StopServer"),
            StopServerToastSeconds);
    }
}

} // namespace KestroCat::Socket
