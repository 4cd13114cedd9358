#pragma once

#include "engine/core/WallClock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToastDisplay.h"
#include "framework/KorvEntry.h"
#include "framework/MulticastProxy.h"
#include "framework/util/DateUtility.h"
#include "game/core/events/KestroCatNotifyConstants.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/model/Equipment.h"
#include "game/screens/CompareEquipmentPanel.h"
#include "game/screens/KestroCatMainPanel.h"
#include "server/GameService.h"
#include "tests/app/LocalGameFixture.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace KestroCatScreensTest {

namespace Paths {
inline constexpr const char* Main = "Canvas/KestroCatMainPanel";
inline constexpr const char* BoxButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxButton";
inline constexpr const char* BoxOpenButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxOpenButton";
inline constexpr const char* BoxCount =
    "Canvas/KestroCatMainPanel/MainView/BottomView/BoxCountBg/BoxCountText";
inline constexpr const char* Coin = "Canvas/KestroCatMainPanel/MainView/TopView/CoinBg/CoinText";
inline constexpr const char* Gem = "Canvas/KestroCatMainPanel/MainView/TopView/GemBg/GemText";
inline constexpr const char* AutoOpenBtn = "Canvas/KestroCatMainPanel/MainView/BottomView/AutoOpenBoxBtn";
inline constexpr const char* TaskButton = "Canvas/KestroCatMainPanel/MainView/BottomView/TaskButton";
inline constexpr const char* AutoOpenPanel = "Canvas/AutoOpenBoxPanel";
inline constexpr const char* InfoButton = "Canvas/KestroCatMainPanel/MainView/CentreView/CentreBg/InfoButton";
inline constexpr const char* Compare = "Canvas/KestroCatMainPanel/CompareEquipmentPanel";
inline constexpr const char* EquipBtn =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/EquipBtn";
inline constexpr const char* SaleBtn =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/SaleBtn";
inline constexpr const char* CompareClose =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/closeBtn";
inline constexpr const char* FirstBlock =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ1/EQInfo";
inline constexpr const char* SecondBlock =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ2";
inline constexpr const char* SecondInfo =
    "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/EQGroup/EQ2/EQInfo";
inline constexpr const char* Detail = "Canvas/DetailAttributePanel";
inline constexpr const char* Info = "Canvas/EquipmentInfoPanel";
inline constexpr const char* Prompt = "Canvas/UniversalPromptPanel";
inline constexpr const char* PromptOk = "Canvas/UniversalPromptPanel/Content/BG/GroupBtn/OKBtn";
inline constexpr const char* PromptBack = "Canvas/UniversalPromptPanel/Content/BG/GroupBtn/BackBtn";
inline constexpr const char* PromptClose = "Canvas/UniversalPromptPanel/Content/CloseBtn";

// The grid cell of the worn list's entry `index` (the template is child 0).
inline std::string Cell(size_t index) {
    return fmt::format("{}/MainView/CentreView/CentreBg/BaseEquipBg/Item{}/Button", Main, index + 1);
}
} // namespace Paths

// Server rules whose task chain starts at the first task that offers the automatic opening
// button (for RestartServerWith).
inline std::string AutoOpenTaskRules() {
    return fmt::format(R"(
[[rules.tasks]]
task_id = {}
desc = "MainlineTask/OpenBoxTimes"
condition_type = 1
condition_value = 100
reward_type = [1]
reward_count = [5]
)",
                       KestroCat::Panel::KestroCatMainPanel::FirstAutoOpenTaskId);
}

// Added to the real clock, so signed requests stay within the server's window while every tap
// passes the screens' tap guards.
inline std::atomic<int64_t> g_clockOffset{0};

inline int64_t OffsetNow() {
    return Engine::WallClock::NowMilliseconds() + g_clockOffset.load();
}

// The game against the embedded server, driven by taps, with helpers for the core loop and
// for reading and changing the server's copy of the player.
class ScreenTestFixture : public KestroCatAppTest::LocalGameFixture {
protected:
    void SetUp() override {
        LocalGameFixture::SetUp();
        // Each test starts on the real clock: an offset left by an earlier test in this process
        // would put its logins outside the fresh server's timestamp window.
        g_clockOffset = 0;
        KorvFramework::Utility::DateUtility::SetNowSource(&OffsetNow);
    }
    void TearDown() override {
        KorvFramework::Utility::DateUtility::SetNowSource(nullptr);
        LocalGameFixture::TearDown();
    }

    // Before the client starts: replaces the server of the base fixture with a fresh one that
    // runs on these settings overrides ("[rules.*]" tables).
    void RestartServerWith(const std::string& rulesToml) {
        server.reset();
        StartServer("[server]\nlog_level = \"warn\"\n" + rulesToml);
    }

    bool Active(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const { return driver->ReadText(path).value_or("<none>"); }
    // A count as the screens write it, digit groups included ("1,200").
    int NumberOf(const std::string& path) const {
        std::string digits = TextOf(path);
        std::erase(digits, ',');
        return std::stoi(digits);
    }
    void Tap(const std::string& path) {
        g_clockOffset += 1000;
        ASSERT_TRUE(driver->Tap(path)) << driver->LastError();
    }
    // The texts under `root` the showing toast lies over ("path: text"), each one a fault: a toast
    // must not hide what the player reads. Empty when no toast shows.
    std::vector<std::string> TextsUnderTheToast(const std::string& root) const {
        std::vector<std::string> covered;
        const Engine::ToastDisplay& toast = Engine::ToastDisplay::Instance();
        Engine::SceneObject* start = driver->Find(root);
        if (!toast.IsShowing() || toast.Box() == nullptr || start == nullptr) {
            return covered;
        }
        const Engine::Rect box = toast.Box()->GetRectTransform().WorldRect();
        const std::function<void(Engine::SceneObject*, const std::string&)> walk =
            [&](Engine::SceneObject* at, const std::string& path) {
                if (!at->ActiveInHierarchy()) {
                    return;
                }
                const auto* text = at->GetComponent<Engine::Text>();
                if (text != nullptr && text->Enabled() && !text->GetText().empty() &&
                    box.Intersect(at->GetRectTransform().WorldRect()).width > 0) {
                    covered.push_back(path + ": " + text->GetText());
                }
                for (size_t i = 0; i < at->ChildCount(); ++i) {
                    walk(at->Child(i), path + "/" + at->Child(i)->Name());
                }
            };
        walk(start, root);
        return covered;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    Engine::Image* ImageOf(const std::string& path) const {
        Engine::SceneObject* object = driver->Find(path);
        return object != nullptr ? object->GetComponent<Engine::Image>() : nullptr;
    }
    static std::shared_ptr<Engine::Sprite> Sprite(std::string_view path) {
        return KorvFramework::KorvEntry::ResourceManager()->GetSprite(path);
    }

    static KestroCat::Panel::CompareEquipmentPanel* ComparePanel() {
        Engine::SceneObject* object = Engine::SceneManager::Current().Find(Paths::Compare);
        return object != nullptr ? object->GetComponent<KestroCat::Panel::CompareEquipmentPanel>() : nullptr;
    }
    static bool CompareShown() { return ComparePanel() != nullptr && ComparePanel()->IsSetUp(); }
    static const KestroCat::Model::EquipmentPtr& Pending() {
        return KestroCat::Manager::MainPanelManager::Instance().BoxEquipment();
    }
    static int Worn() {
        int worn = 0;
        for (const auto& piece : KestroCat::Manager::UserInfoManager::Instance().Equipments()) {
            worn += piece->Level() > 0 ? 1 : 0;
        }
        return worn;
    }

    // Opens one box through the closed box and waits until the compare screen is set up.
    void OpenBox() {
        Tap(Paths::BoxButton);
        ASSERT_TRUE(RunUntil(CompareShown, 2000)) << "no compare screen";
    }
    // Brings the compare screen back for the pending piece through the opened box.
    void ReopenCompare() {
        Tap(Paths::BoxOpenButton);
        ASSERT_TRUE(RunUntil(CompareShown, 600)) << "the opened box showed no compare screen";
    }
    void CloseCompare() {
        Tap(Paths::CompareClose);
        ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr; }, 600));
    }
    // Waits until the confirmation dialog has attached its buttons (at its first start).
    void WaitForPrompt() {
        ASSERT_TRUE(RunUntil([&] { return Active(Paths::Prompt); }, 120)) << "no confirmation dialog";
        Frames(2);
    }
    // Sells the pending piece from the compare screen, confirming when asked.
    void SellPending() {
        const bool asks = ComparePanel()->CompareCount() == 4;
        Tap(Paths::SaleBtn);
        if (asks) {
            WaitForPrompt();
            Tap(Paths::PromptOk);
        }
        ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr && Pending() == nullptr; }, 2000))
            << "the sale was not confirmed";
    }
    // Wears the pending piece; a piece taken off in exchange is sold, so nothing stays pending.
    void WearPending() {
        const auto candidate = Pending();
        Tap(Paths::EquipBtn);
        ASSERT_TRUE(RunUntil([&] { return Pending() != candidate; }, 2000)) << "the wear was not confirmed";
        if (Pending() != nullptr) {
            ASSERT_TRUE(RunUntil(CompareShown, 60));
            SellPending();
        }
        ASSERT_TRUE(RunUntil([] { return ComparePanel() == nullptr; }, 600));
    }
    // Opens boxes, wearing what fills an empty slot, until a box brings a piece for a worn slot:
    // the compare screen then shows both pieces and offers the sale.
    void OpenUntilPieceForWornSlot(int maxBoxes = 25) {
        for (int box = 0; box < maxBoxes; ++box) {
            ASSERT_NO_FATAL_FAILURE(OpenBox());
            if (Active(Paths::SecondBlock)) {
                return;
            }
            ASSERT_NO_FATAL_FAILURE(WearPending());
        }
        FAIL() << maxBoxes << " boxes without a piece for a worn slot";
    }
    // Opens boxes and wears what they bring until `count` slots are filled.
    void WearUntil(int count, int maxBoxes = 20) {
        for (int box = 0; box < maxBoxes && Worn() < count; ++box) {
            ASSERT_NO_FATAL_FAILURE(OpenBox());
            ASSERT_NO_FATAL_FAILURE(WearPending());
        }
        ASSERT_EQ(Worn(), count) << maxBoxes << " boxes did not fill " << count << " slots";
    }

    // The server's committed copy of this player.
    KestroCatServer::PlayerRecord ServerRecord() {
        auto record =
            server->Server().Game().FindPlayer(KestroCat::Manager::UserInfoManager::Instance().UnionId());
        EXPECT_TRUE(record.has_value()) << "the server does not know the player";
        return record.value_or(KestroCatServer::PlayerRecord{});
    }
    // Changes the player's record on the server, then pushes the whole record to the client
    // the way the server does after a handshake, and waits until the client has applied it.
    void ChangeServerRecord(const std::function<void(KestroCatServer::PlayerRecord&)>& change) {
        using KestroCat::Define::KestroCatNotifyConstants;
        bool applied = false;
        const Engine::Subscription listening = KorvFramework::MulticastProxy::Instance().Listen(
            KestroCatNotifyConstants::UpdateUserInfo, [&](const std::string&) { applied = true; });
        auto& game = server->Server().Game();
        game.Update(KestroCat::Manager::UserInfoManager::Instance().UnionId(),
                    [&](KestroCatServer::GameService::PlayerWork& work) {
                        change(work.record);
                        work.changed = true;
                        work.pushes.push_back(game.Loop().PlayerInfoMessage(work.record, work.now));
                        return nlohmann::json::object();
                    });
        ASSERT_TRUE(RunUntil([&] { return applied; }, 600)) << "the pushed record never reached the client";
    }
};

} // namespace KestroCatScreensTest
