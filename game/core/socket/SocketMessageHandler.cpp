/*
 * Turns one text from the server into a change of the player's state or an event on the bus.
 * MessageHandler is the guarded entry; MessageHandlerSort checks the nesting, parses, finds type
 * and body, and switches on the type. Types that change the player go to the UserInfoManager
 * store, some followed by a progress report for the mainline tasks, while the rest are dispatched
 * to listeners. The one state kept between messages is _linkRecordDue, set by BeginLink and used
 * up by the first player record that decodes.
 */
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
#include "game/protocol/ServerMessage.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace KestroCat::Socket {

namespace {

using Define::KestroCatNotifyConstants;
using Model::MainlineTaskConditionsType;
using nlohmann::json;
using Protocol::MessageType;

// Deeply nested text is refused before parsing: decoding and logging walk it recursively.
void RefuseDeepNesting(std::string_view text) {
    if (KorvFramework::Network::RestEnvelope::NestsTooDeeply(text)) {
        throw std::runtime_error("message nests too deeply");
    }
}

// The message's body. Text is what the emptiness rule looks at: a JSON string's content,
// "" for null, any other value's JSON text. A string body carries JSON text of its own.
struct Body {
    // Points into the parsed root and owns nothing, so a Body must not outlive the root it was
    // read from.
    const json* node = nullptr;
    // Stays true when the key is missing. Decode dereferences node without a check, so it may run
    // only after this was found false.
    bool empty = true;

    json Decode() const {
        // A body of {"lv":3} is returned as it is, while the string "{\"lv\":3}" is parsed a
        // second time to the same object. The string "null" is not empty and yet decodes to null,
        // which is why callers test for null again after decoding.
        if (node->is_string()) {
            const auto& text = node->get_ref<const std::string&>();
            // The inner text is parsed separately, so it gets its own depth check first.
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
    // Only null and "" count as empty; {}, [], 0 and false are bodies and go on to the decoder.
    body.empty = found->is_null() || (found->is_string() && found->get_ref<const std::string&>().empty());
    return body;
}

// A type that is not a string is compared by its JSON text: the number 5 becomes "5".
std::string TypeText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The type test matters because nlohmann's empty() is also true for null and for [].
bool IsEmptyObject(const json& value) {
    return value.is_object() && value.empty();
}

// The piece named by "equipId", or null when the key is missing.
Model::EquipmentPtr DecodePiece(const Protocol::EquipmentBody& body) {
    return body.equipId ? Model::Equipment::ParseShared(*body.equipId) : nullptr;
}

// The store applies the player's base record; these bodies carry part of it.
Model::UserBaseInfo SaleAnswer(const Protocol::SaleBody& sale) {
    Model::UserBaseInfo answer;
    // Only coins and experience are filled in; the other fields keep the defaults of a new
    // UserBaseInfo.
    answer.Coin = sale.coin;
    answer.AllExp = sale.exp;
    return answer;
}

Model::UserBaseInfo LevelUpAnswer(const Protocol::LevelUpBody& level) {
    Model::UserBaseInfo answer;
    answer.Level = level.lv;
    answer.AllExp = level.exp;
    return answer;
}

// Types that are ignored when they come without a body.
bool NeedsBody(MessageType type) {
    // Each type whose case calls Decode without testing body.empty itself has to be listed here,
    // or a message without a body would dereference a null node. BoxLvAcc and Error are left out
    // because their cases make that test.
    switch (type) {
    case MessageType::OpenBox:
    case MessageType::WearEquipment:
    case MessageType::SaleEquipment:
    case MessageType::LevelUp:
    case MessageType::PlayerInfo:
    case MessageType::CurTask:
    case MessageType::FinishTask:
        return true;
    default:
        return false;
    }
}

} // namespace

void SocketMessageHandler::MessageHandler(std::string_view messageStr) {
    try {
        // Nothing is rolled back when this throws: a change the store has already applied stays,
        // and only the steps after the throw are lost.
        MessageHandlerSort(messageStr);
    } catch (const std::exception& e) {
        Engine::Log::Error("socket消息异常: {0}", e.what());
    }
}

void SocketMessageHandler::SendMainLineTask(const Model::MainlineTaskProgress& task) {
    DispatchListener(KestroCatNotifyConstants::MainlineTaskProgressEvent, task);
}

void SocketMessageHandler::MessageHandlerSort(std::string_view messageStr) {
    // Has to come before the parse, since the limit protects the recursive work on the parsed
    // value.
    RefuseDeepNesting(messageStr);
    const json root = json::parse(messageStr);
    // Valid JSON that is no object, or has no type key, is dropped without a log; text that does
    // not parse throws and is logged by MessageHandler.
    if (!root.is_object()) {
        return;
    }
    const auto typeNode = root.find(SocketConstants::KeyType);
    if (typeNode == root.end()) {
        return;
    }
    const MessageType type = Protocol::MessageTypeOf(TypeText(*typeNode));
    const Body body = ReadBody(root);
    if (body.empty && NeedsBody(type)) {
        return;
    }
    auto& store = Manager::UserInfoManager::Instance();

    switch (type) {
    case MessageType::HandShake:
        // Calling an empty std::function would throw, and the handler can be used with no link
        // attached.
        if (onHeartbeatAnswer) {
            onHeartbeatAnswer();
        }
        break;
    case MessageType::OpenBox: {
        const auto piece = DecodePiece(Protocol::ReadBody<MessageType::OpenBox>(body.Decode()));
        if (!piece) {
            return;
        }
        // The store is updated before the progress goes out, so task listeners see the new piece
        // already applied. Each opened box counts as 1.
        store.ApplyOpenBox(piece);
        SendMainLineTask({MainlineTaskConditionsType::OpenBoxTimes, 1});
        break;
    }
    case MessageType::WearEquipment: {
        const auto piece = DecodePiece(Protocol::ReadBody<MessageType::WearEquipment>(body.Decode()));
        if (!piece) {
            return;
        }
        store.ApplyWear(piece);
        // The progress value is the rarity of the worn piece as a number, not a count of pieces.
        SendMainLineTask(
            {MainlineTaskConditionsType::WearingEquipment, static_cast<int32_t>(piece->Rarity())});
        break;
    }
    case MessageType::SaleEquipment: {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        const auto sale = Protocol::ReadBody<MessageType::SaleEquipment>(decoded);
        // The reported progress is what ApplySale returns, not a field of the message: the body
        // carries coin and exp values, and the store works out the gain from them.
        const int32_t gained = store.ApplySale(SaleAnswer(sale));
        SendMainLineTask({MainlineTaskConditionsType::SaleEquipment, gained});
        break;
    }
    case MessageType::LevelUp: {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        const auto level = Protocol::ReadBody<MessageType::LevelUp>(decoded);
        store.ApplyLevelUp(LevelUpAnswer(level));
        // Reports the level reached, not the levels gained: an answer with lv 12 sends 12.
        SendMainLineTask({MainlineTaskConditionsType::PlayerLevel, level.lv});
        break;
    }
    case MessageType::PlayerInfo: {
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        // Only a record that decoded counts as the link's: a broken one is dropped and the
        // next record stands in for it.
        auto record = Protocol::ReadBody<MessageType::PlayerInfo>(decoded);
        // The exchange reads and clears the flag in one step: after BeginLink the first decoded
        // record is OnNewLink, and those after it are Pushed until BeginLink runs again.
        const auto arrival = std::exchange(_linkRecordDue, false) ? Manager::RecordArrival::OnNewLink
                                                                  : Manager::RecordArrival::Pushed;
        store.ApplyPlayerInfo(std::move(record), arrival);
        break;
    }
    case MessageType::CurTask: {
        const json decoded = body.Decode();
        std::optional<Model::CurMainlineTaskMsg> task;
        if (!decoded.is_null()) {
            task = Protocol::ReadBody<MessageType::CurTask>(decoded);
        }
        // Sent even when the body decoded to null. The event's payload is the optional itself, so
        // listeners have to handle an empty one.
        DispatchListener(KestroCatNotifyConstants::UpdateCurMainlineTaskData, task);
        break;
    }
    case MessageType::FinishTask: {
        const json decoded = body.Decode();
        std::optional<Model::FinishTask> finished;
        // Here {} means the same as null and gives an empty optional; CurTask, by contrast, hands
        // {} to its decoder.
        if (!decoded.is_null() && !IsEmptyObject(decoded)) {
            finished = Protocol::ReadBody<MessageType::FinishTask>(decoded);
        }
        DispatchListener(KestroCatNotifyConstants::FinishTask, finished);
        break;
    }
    case MessageType::BoxExp:
        // The event carries no data: an empty string goes out as payload, and a body, if one came,
        // is not read.
        DispatchListener(KestroCatNotifyConstants::BoxExp, std::string());
        break;
    case MessageType::BoxLvUp:
        DispatchListener(KestroCatNotifyConstants::BoxLvUp, std::string());
        break;
    case MessageType::BoxLvAcc: {
        std::optional<Model::BoxLvAcc> acc;
        // A missing body is valid for this type and still raises the event, with an empty
        // optional.
        if (!body.empty) {
            const json decoded = body.Decode();
            if (!decoded.is_null()) {
                acc = Protocol::ReadBody<MessageType::BoxLvAcc>(decoded);
            }
        }
        DispatchListener(KestroCatNotifyConstants::BoxSpeedup, acc);
        break;
    }
    case MessageType::Error: {
        if (body.empty) {
            return;
        }
        const json decoded = body.Decode();
        if (decoded.is_null()) {
            return;
        }
        store.ApplyError(Protocol::ReadBody<MessageType::Error>(decoded));
        break;
    }
    case MessageType::ServerUpdate:
        UI::GameToast::ShowCenter(
            KorvFramework::Extensions::LocalizationExtension::Localization("StopServer"),
            StopServerToastSeconds);
        break;
    case MessageType::Unknown:
        // Ignored without a log: a newer server may send types this client does not know.
        break;
    }
}

} // namespace KestroCat::Socket
