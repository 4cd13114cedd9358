#pragma once

#include <string_view>

namespace KestroCat::Define {

// Names of the game's bus events, with the payload type each one carries. A listener must be
// registered under the name with exactly that payload type.
//   BaseUserInfoChange            std::string ("sale" after a sale, else "")
//   UpdateCurMainlineTaskData     std::optional<Model::CurMainlineTaskMsg>
//   UpdateMainlineTaskUI          Model::MainlineTaskUIData
//   MainlineTaskProgressEvent     Model::MainlineTaskProgress
//   UpdateUserInfo, BoxLvUp, BoxExp, RefreshBoxUpgradeUI, SyncUserBaseInfo,
//   SyncCurMainlineTaskMsg, SyncBoxInfo, SyncEquipments, GiftPackUpdateUI,
//   UpdateTransactionRecordList   std::string ("")
//   Error                         Model::ErrorMsg
//   BoxSpeedup                    std::optional<Model::BoxLvAcc>
//   FinishTask                    std::optional<Model::FinishTask>
//   ShowBirdUI                    bool
// The equipment events reuse the socket words SocketConstants::OpenBox ("openBox") and
// SocketConstants::WearEquipment ("wear"), payload Model::EquipmentPtr.
struct KestroCatNotifyConstants {
    KestroCatNotifyConstants() = delete;

    static constexpr std::string_view BaseUserInfoChange = "BASEUSERINFOCHANGE";
    static constexpr std::string_view UpdateCurMainlineTaskData = "UPDATECURMAINLINETASKDATA";
    static constexpr std::string_view UpdateMainlineTaskUI = "UPDATEMAINLINETASKUI";
    static constexpr std::string_view MainlineTaskProgressEvent = "MAINLINETASKPROGRESSEVENT";
    static constexpr std::string_view UpdateUserInfo = "UPDATEUSERINFO";
    static constexpr std::string_view BoxLvUp = "BOXLVUP";
    static constexpr std::string_view BoxExp = "BOXEXP";
    static constexpr std::string_view RefreshBoxUpgradeUI = "REFRESHBOXUPGRADEUI";
    static constexpr std::string_view Error = "ERROR";
    static constexpr std::string_view BoxSpeedup = "BOXSPEEDUP";
    static constexpr std::string_view FinishTask = "FINISHTASK";
    // The spellings "RECROD" and the lower-case "l" below are the names the listeners use.
    static constexpr std::string_view UpdateTransactionRecordList = "UPDATETRANSACTIONRECRODLIST";
    static constexpr std::string_view SyncUserBaseInfo = "SYNCUSERBASEINFO";
    static constexpr std::string_view SyncCurMainlineTaskMsg = "SYNCCURMAINlINETASKMSG";
    static constexpr std::string_view SyncBoxInfo = "SYNCBOXINFO";
    static constexpr std::string_view SyncEquipments = "SYNCEQUIPMENTS";
    static constexpr std::string_view GiftPackUpdateUI = "GIFTPACKUPDATEUI";
    static constexpr std::string_view ShowBirdUI = "SHOWBIRDUI";
};

} // namespace KestroCat::Define
