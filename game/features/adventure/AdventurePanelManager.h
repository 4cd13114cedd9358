#pragma once

#include "engine/coroutine/Task.h"
#include "framework/Singleton.h"
#include "game/protocol/AdventureData.h"
#include "game/protocol/AttackResultInfo.h"
#include "game/protocol/ChapterData.h"
#include "game/protocol/MopUpResult.h"
#include "game/model/RewardInfo.h"
#include "game/model/UserBaseInfo.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KestroCat::Manager {

// The adventure of the open adventure screen: the level to attack, the last passed level (the
// sweep target), the sweeps left today and the shown chapter, with the four server operations.
// Both records are absent until GetAdventureData loaded them and again after Clear.
//
// Every operation that sends holds the loading overlay once and releases it on every outcome.
// A failure of the request or of applying its answer (whatever was thrown) is logged as
// "网络异常" with its text, shown as a centred toast for ToastSeconds and reported as the
// operation's failure; nothing escapes into the frame loop. Attack, sweep and claim before the
// data they need is loaded log a warning, send nothing and call nothing back.
// Main thread only; answers are applied on the main thread.
class AdventurePanelManager : public KorvFramework::Singleton<AdventurePanelManager> {
public:
    using LoadCallback = std::function<void(bool)>;
    using RewardCallback = std::function<void(bool, std::vector<Model::RewardInfo>)>;

    static constexpr double ToastSeconds = 3;

    // The server calls; by default NetworkClient's. Tests put their own answers here.
    struct Requests {
        std::function<Engine::Task<Model::AdventureData>()> getAdventureData;
        std::function<Engine::Task<Model::ChapterData>()> getChapterData;
        std::function<Engine::Task<Model::ChapterData>(int32_t)> getChapterReward;
        std::function<Engine::Task<Model::AttackResultInfo>()> attack;
        std::function<Engine::Task<Model::MopUpResult>()> mopUp;
    };
    static Requests NetworkRequests();
    Requests requests = NetworkRequests();

    AdventurePanelManager();

    const std::optional<Model::AdventureData>& AdventureData() const { return _adventureData; }
    const std::optional<Model::ChapterData>& ChapterData() const { return _chapterData; }
    bool Loaded() const { return _adventureData.has_value() && _chapterData.has_value(); }

    // Loads both records: success(true) once both arrived; success(false) when there is no
    // level to attack ("Adventure/None" is shown) or a request failed.
    void GetAdventureData(LoadCallback success);
    // Claims the shown chapter's reward; success(true) with the new chapter and totals applied,
    // success(false) on a failure.
    void GetChapterReward(LoadCallback success);
    // Attacks the current level. success(passed, rewards) with the current level's shown
    // rewards as they were before the request; not called on a failure.
    void AttackAction(RewardCallback success);
    // Sweeps the last passed level. Refused with a toast, without a request, when no sweep is
    // left ("Adventure/HaventTimes") or the diamonds do not reach the price ("Common/NoDiamond").
    // success(passed, rewards) with the sweep target's shown rewards; not called on a failure or
    // a refusal. The sweeps left are the caller's to count down (UpdateAccCount(-1)).
    void SweepAction(RewardCallback success);

    // Diamond price of the next sweep (0 before the data is loaded counts as no sweep left).
    int32_t WipeOutNeedGem() const;
    Model::UserBaseInfo& BaseInfo();
    // Boxes one sweep grants: the box rewards of the sweep target, 0 without one.
    int32_t GetLastPassLevelBoxReward() const;
    // Absolute totals into the state store; a negative value leaves its total as it is. Announces
    // "BASEUSERINFOCHANGE" when either was set.
    void UpdateUserInfo(int32_t box, int32_t diamond);
    // False, and nothing changed, for 0, without data, or when the sweeps left would go negative.
    bool UpdateAccCount(int32_t range);
    // A passed attack: the answer's chapter replaces the shown one, and its next level becomes
    // current with the old current level as the sweep target. A failed one changes nothing.
    void UpdateAllData(const Model::AttackResultInfo& resultInfo);
    void Clear();

private:
    void ReportFailure(const std::exception_ptr& error) const;

    std::optional<Model::AdventureData> _adventureData;
    std::optional<Model::ChapterData> _chapterData;
    // Answers that arrive after the manager is gone touch nothing of it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace KestroCat::Manager
