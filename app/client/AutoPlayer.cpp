#include "app/client/AutoPlayer.h"

#include "engine/automation/AutomationDriver.h"
#include "engine/scene/SceneObject.h"
#include "game/core/loop/MainPanelManager.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/UserInfoManager.h"
#include "game/features/tasks/MainlineTaskMgr.h"

#include <fmt/format.h>

namespace KestroCat::App {

namespace {

constexpr const char* MainPanel = "Canvas/KestroCatMainPanel";
constexpr const char* BoxButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxButton";
constexpr const char* BoxOpenButton = "Canvas/KestroCatMainPanel/MainView/BottomView/BoxOpenButton";
constexpr const char* TaskButton = "Canvas/KestroCatMainPanel/MainView/BottomView/TaskButton";
constexpr const char* Compare = "Canvas/KestroCatMainPanel/CompareEquipmentPanel";
constexpr const char* EquipBtn = "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/EquipBtn";
constexpr const char* SaleBtn = "Canvas/KestroCatMainPanel/CompareEquipmentPanel/Content/Bottom/SaleBtn";
constexpr const char* Prompt = "Canvas/UniversalPromptPanel";
constexpr const char* PromptOk = "Canvas/UniversalPromptPanel/Content/BG/GroupBtn/OKBtn";

} // namespace

AutoPlayer::AutoPlayer(int boxes, Engine::AutomationDriver& driver, std::filesystem::path screenshots,
                       std::FILE* out)
    : _boxes(boxes), _driver(driver), _screenshots(std::move(screenshots)), _out(out) {}

double AutoPlayer::Strength(const Model::Equipment& piece) {
    return piece.Speed() + piece.Health() * 0.2 + piece.Attack() + piece.Defense();
}

bool AutoPlayer::Active(const char* path) const {
    Engine::SceneObject* object = _driver.Find(path);
    return object != nullptr && object->ActiveInHierarchy();
}

void AutoPlayer::Tap(const char* path) {
    if (!_driver.Tap(path)) {
        std::fprintf(_out, "autoplay: %s\n", _driver.LastError().c_str());
    }
}

void AutoPlayer::ShotOnce(const std::string& name) {
    if (!_shots.insert(name).second) {
        return;
    }
    std::error_code ignored;
    std::filesystem::create_directories(_screenshots, ignored);
    const auto file = _screenshots / (name + ".png");
    if (_driver.Screenshot(file)) {
        std::fprintf(_out, "screenshot %s\n", file.string().c_str());
    }
}

bool AutoPlayer::Step(int64_t wallMs) {
    if (_done) {
        return false;
    }
    if (_lastProgressMs == 0) {
        _lastProgressMs = wallMs;
    }
    if (wallMs - _lastActionMs < TapPauseMs) {
        return true;
    }
    if (Act()) {
        _lastActionMs = wallMs;
        _lastProgressMs = wallMs;
    } else if (wallMs - _lastProgressMs > StuckMs) {
        std::fprintf(_out, "autoplay: nothing happened for %lld s; stopping\n",
                     static_cast<long long>(StuckMs / 1000));
        _stuck = true;
        _done = true;
    }
    if (_done) {
        Summary();
    }
    return !_done;
}

bool AutoPlayer::Act() {
    if (!Active(MainPanel) || Manager::LoadingManager::Instance().Showing()) {
        return false;
    }
    ShotOnce("main-screen");
    auto& loop = Manager::MainPanelManager::Instance();
    if (Active(Prompt)) {
        ShotOnce("confirm-sale");
        Tap(PromptOk);
        return true;
    }
    if (Active(Compare)) {
        ShotOnce("compare");
        const Model::EquipmentPtr candidate = loop.BoxEquipment();
        const Model::EquipmentPtr worn = loop.FindUsedEquipmentByBoxEquipment(candidate);
        if (!candidate) {
            return false;
        }
        if (!worn || worn->Level() <= 0 || Strength(*candidate) > Strength(*worn)) {
            ++_worn;
            Tap(EquipBtn);
        } else {
            ++_sold;
            Tap(SaleBtn);
        }
        return true;
    }
    if (Active(BoxOpenButton)) {
        Tap(BoxOpenButton);
        return true;
    }
    const auto& task = Manager::MainlineTaskMgr::Instance().CurUIData();
    if (task.Complete && !task.Hide && Active(TaskButton)) {
        Tap(TaskButton);
        return true;
    }
    if (_played >= _boxes || Manager::UserInfoManager::Instance().UserInfo().BoxInfo.Count <= 0) {
        _done = true;
        return true;
    }
    ++_played;
    Progress();
    Tap(BoxButton);
    return true;
}

void AutoPlayer::Progress() {
    constexpr int width = 20;
    const int filled = _boxes > 0 ? _played * width / _boxes : width;
    std::fprintf(_out, "[%s%s] %d/%d boxes\n", std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(width - filled), '.').c_str(), _played, _boxes);
    std::fflush(_out);
}

void AutoPlayer::Summary() {
    auto& store = Manager::UserInfoManager::Instance();
    Model::UserBaseInfo base = store.BaseInfo();
    double strength = 0;
    for (const auto& piece : store.Equipments()) {
        if (piece->Level() > 0) {
            strength += Strength(*piece);
        }
    }
    base.GetLevelExp();
    std::fprintf(_out, "%s",
                 fmt::format("Summary: {} boxes opened, {} worn, {} sold; level {}, gold {}, diamonds {}, "
                             "boxes left {}, total strength {:.0f}\n",
                             _played, _worn, _sold, base.Level, base.Coin, base.Gem,
                             store.UserInfo().BoxInfo.Count, strength)
                     .c_str());
    std::fflush(_out);
}

} // namespace KestroCat::App
