/*
 * Runs the adventure screen's server operations and keeps the loaded adventure and chapter for it.
 * An operation checks what it needs, shows the loading overlay, starts the request and finishes in
 * a continuation that stores the answer, releases the overlay and then calls back or reports the
 * failure. GetAdventureData has to succeed first, since the claim, attack and sweep work on the
 * records it stores. Box and diamond totals do not stay here but go on to UserInfoManager, which
 * announces them.
 */
#include "game/features/adventure/AdventurePanelManager.h"

#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "framework/extensions/LocalizationExtension.h"
#include "framework/net/rest/NetworkException.h"
#include "game/core/rest/NetworkClient.h"
#include "game/core/startup/LoadingManager.h"
#include "game/core/state/StateRules.h"
#include "game/core/state/UserInfoManager.h"
#include "game/core/ui/GameToast.h"
#include "game/model/GameDefine.h"

namespace KestroCat::Manager {

namespace {

using KorvFramework::Extensions::LocalizationExtension;

constexpr int32_t RewardBoxId = 1;

void Toast(std::string_view term) {
    UI::GameToast::ShowCenter(LocalizationExtension::Localization(term), AdventurePanelManager::ToastSeconds);
}

// ApplyTotals leaves a total alone when it is negative, so -1 stands for "not in the answer"; 0
// would be taken as a real total.
int32_t OrUnchanged(const std::optional<int32_t>& value) {
    return value.value_or(-1);
}

// Runs `apply` on the task's answer, then releases the overlay hold, whatever happened: a
// throwing request or apply step comes back as the exception, never out of the continuation.
template <class T, class Apply>
std::exception_ptr ApplyAndRelease(const Engine::Task<T>& task, Apply&& apply) {
    std::exception_ptr error;
    try {
        // GetResult throws when the request failed, so apply then never runs and the stored data
        // stays as it was.
        apply(task.GetResult());
    } catch (...) {
        error = std::current_exception();
    }
    // Reached on both paths because the catch swallows the exception, and before the caller runs
    // its callback, so the callback starts with this hold already released.
    LoadingManager::Instance().HideLoading();
    return error;
}

} // namespace

AdventurePanelManager::Requests AdventurePanelManager::NetworkRequests() {
    Requests requests;
    requests.getAdventureData = [] { return Network::NetworkClient::GetAdventureData(); };
    requests.getChapterData = [] { return Network::NetworkClient::GetAdventureChapterData(); };
    requests.getChapterReward = [](int32_t chapter) {
        return Network::NetworkClient::GetChapterReward(chapter);
    };
    requests.attack = [] { return Network::NetworkClient::AdventureAttack(); };
    requests.mopUp = [] { return Network::NetworkClient::AdventureMopUp(); };
    return requests;
}

AdventurePanelManager::AdventurePanelManager() = default;

void AdventurePanelManager::ReportFailure(const std::exception_ptr& error) const {
    Engine::Log::Error("网络异常{}", Engine::ExceptionText(error));
    UI::GameToast::ShowCenter(KorvFramework::Network::ToastMessageOf(error), ToastSeconds);
}

void AdventurePanelManager::GetAdventureData(LoadCallback success) {
    LoadingManager::Instance().ShowLoading("");
    // The continuation captures a bare pointer to the manager, so this weak pointer must be tested
    // before any member is touched. The overlay belongs to LoadingManager and is released even
    // when the manager is gone, or the hold would remain.
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask(requests.getAdventureData)
        .ContinueWith([this, alive, success](const Engine::Task<Model::AdventureData>& task) {
            if (alive.expired()) {
                LoadingManager::Instance().HideLoading();
                return;
            }
            bool noData = false;
            std::exception_ptr error;
            // ApplyAndRelease does not fit here: it would release the overlay on success too,
            // while the chapter request still needs the hold.
            try {
                // Stored before the NoData check, so after an answer without a level
                // AdventureData() returns the new record while the chapter is still the earlier
                // one, if there was any.
                _adventureData = task.GetResult();
                noData = _adventureData->NoData();
            } catch (...) {
                error = std::current_exception();
            }
            if (error || noData) {
                LoadingManager::Instance().HideLoading();
                if (noData) {
                    Toast("Adventure/None");
                }
                if (success) {
                    success(false);
                }
                if (error) {
                    ReportFailure(error);
                }
                return;
            }
            // The hold of the first request carries over to the second.
            Engine::StartTask(requests.getChapterData)
                .ContinueWith([this, alive, success](const Engine::Task<Model::ChapterData>& chapter) {
                    if (alive.expired()) {
                        LoadingManager::Instance().HideLoading();
                        return;
                    }
                    // This release pairs with the single ShowLoading at the start of
                    // GetAdventureData; the second request takes no hold of its own.
                    const auto error = ApplyAndRelease(
                        chapter, [this](Model::ChapterData data) { _chapterData = std::move(data); });
                    if (success) {
                        success(!error);
                    }
                    if (error) {
                        ReportFailure(error);
                    }
                });
        });
}

void AdventurePanelManager::GetChapterReward(LoadCallback success) {
    if (!_chapterData) {
        Engine::Log::Warning("Adventure: no chapter loaded, the claim is not sent");
        return;
    }
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    // Copied now, so the claim names the chapter shown when it was made, even if the stored one is
    // replaced or cleared before the request is built.
    const int32_t chapter = _chapterData->Chapter;
    Engine::StartTask([this, chapter] {
        return requests.getChapterReward(chapter);
    }).ContinueWith([this, alive, success](const Engine::Task<Model::ChapterData>& task) {
        if (alive.expired()) {
            LoadingManager::Instance().HideLoading();
            return;
        }
        const auto error = ApplyAndRelease(task, [this](Model::ChapterData data) {
            // Both totals have to be read before data is moved into _chapterData. UpdateUserInfo
            // comes last, so whoever hears its announcement already finds the new chapter.
            const int32_t box = OrUnchanged(data.BoxCount);
            const int32_t diamond = OrUnchanged(data.Diamond);
            _chapterData = std::move(data);
            UpdateUserInfo(box, diamond);
        });
        if (success) {
            success(!error);
        }
        if (error) {
            ReportFailure(error);
        }
    });
}

void AdventurePanelManager::AttackAction(RewardCallback success) {
    if (!_adventureData || !_adventureData->CurrentInfo) {
        Engine::Log::Warning("Adventure: no level to attack is loaded, the attack is not sent");
        return;
    }
    // Taken before the request because a passed attack makes the next level current; read
    // afterwards, the callback could show the rewards of the wrong level.
    auto rewards = _adventureData->CurrentInfo->RewardListResult();
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask(requests.attack)
        .ContinueWith([this, alive, success,
                       rewards = std::move(rewards)](const Engine::Task<Model::AttackResultInfo>& task) {
            if (alive.expired()) {
                LoadingManager::Instance().HideLoading();
                return;
            }
            bool passed = false;
            // Capturing passed by reference is fine, as ApplyAndRelease runs the lambda before it
            // returns.
            const auto error = ApplyAndRelease(task, [this, &passed](const Model::AttackResultInfo& answer) {
                passed = answer.IsPassed;
                if (passed) {
                    // The totals are announced before UpdateAllData moves on, so a listener of
                    // that event still sees the attacked level as the current one.
                    UpdateUserInfo(OrUnchanged(answer.BoxCount), OrUnchanged(answer.Diamond));
                }
                UpdateAllData(answer);
            });
            if (error) {
                ReportFailure(error);
                return;
            }
            // Reached for a lost attack as well: passed is then false and the rewards are those
            // the level offered, not something granted.
            if (success) {
                success(passed, rewards);
            }
        });
}

void AdventurePanelManager::SweepAction(RewardCallback success) {
    if (!_adventureData || !_adventureData->LastInfo) {
        Engine::Log::Warning("Adventure: no passed level is loaded, the sweep is not sent");
        return;
    }
    // Tested ahead of the diamonds, so a player with neither sweeps nor diamonds is told about the
    // sweeps, and the price below is asked for only with at least one sweep left.
    if (_adventureData->AccCount <= 0) {
        Toast("Adventure/HaventTimes");
        return;
    }
    // Holding exactly the price is enough: at a price of 20, 20 diamonds go through and 19 show
    // the toast. Nothing is deducted here; the new total comes with the answer.
    if (BaseInfo().Gem < WipeOutNeedGem()) {
        Toast("Common/NoDiamond");
        return;
    }
    auto rewards = _adventureData->LastInfo->RewardListResult();
    LoadingManager::Instance().ShowLoading("");
    std::weak_ptr<bool> alive = _alive;
    Engine::StartTask(requests.mopUp)
        .ContinueWith([this, alive, success,
                       rewards = std::move(rewards)](const Engine::Task<Model::MopUpResult>& task) {
            if (alive.expired()) {
                LoadingManager::Instance().HideLoading();
                return;
            }
            bool passed = false;
            // Unlike an attack, a sweep leaves both levels and the chapter alone; only the totals
            // change, and only when it passed.
            const auto error = ApplyAndRelease(task, [this, &passed](const Model::MopUpResult& answer) {
                passed = answer.IsPassed;
                if (passed) {
                    UpdateUserInfo(OrUnchanged(answer.BoxCount), OrUnchanged(answer.Diamond));
                }
            });
            if (error) {
                ReportFailure(error);
                return;
            }
            if (success) {
                success(passed, rewards);
            }
        });
}

int32_t AdventurePanelManager::WipeOutNeedGem() const {
    return Define::GameDefine::GetWipeOutNeedGemByLeftTimes(_adventureData ? _adventureData->AccCount : 0);
}

Model::UserBaseInfo& AdventurePanelManager::BaseInfo() {
    return UserInfoManager::Instance().BaseInfo();
}

int32_t AdventurePanelManager::GetLastPassLevelBoxReward() const {
    if (!_adventureData || !_adventureData->LastInfo) {
        return 0;
    }
    // Summed in 64 bits and clamped at the end: two box rewards of 2000000000 make 4000000000,
    // returned as 2147483647, where a 32-bit sum would overflow. A negative sum returns 0.
    int64_t boxes = 0;
    for (const auto& reward : _adventureData->LastInfo->RewardList) {
        if (reward.Id == RewardBoxId) {
            boxes += reward.Amount;
        }
    }
    return static_cast<int32_t>(std::clamp<int64_t>(boxes, 0, INT32_MAX));
}

void AdventurePanelManager::UpdateUserInfo(int32_t box, int32_t diamond) {
    UserInfoManager::Instance().ApplyTotals(box, diamond);
}

bool AdventurePanelManager::UpdateAccCount(int32_t range) {
    if (range == 0 || !_adventureData) {
        return false;
    }
    // With one sweep left, -1 gives 0 and returns true; a second -1 would give -1, so Shifted
    // returns nothing and the count stays 0.
    const std::optional<int32_t> next = Rules::Shifted(_adventureData->AccCount, range);
    if (!next) {
        return false;
    }
    _adventureData->AccCount = *next;
    return true;
}

void AdventurePanelManager::UpdateAllData(const Model::AttackResultInfo& resultInfo) {
    if (!resultInfo.IsPassed) {
        return;
    }
    if (resultInfo.ChapterInfo) {
        _chapterData = resultInfo.ChapterInfo;
    }
    // The record may be gone if Clear ran while the attack was under way, hence the second test.
    // Without a next level in the answer, the current and last levels stay even if the chapter was
    // replaced.
    if (resultInfo.AdventureInfo && _adventureData) {
        // The old current level must be saved before it is overwritten: attacking level 7 with 8
        // in the answer leaves 7 as the sweep target and 8 as current.
        _adventureData->LastInfo = _adventureData->CurrentInfo;
        _adventureData->CurrentInfo = resultInfo.AdventureInfo;
    }
}

// Drops the records but cancels no request: a load still under way stores its answer when it
// arrives.
void AdventurePanelManager::Clear() {
    _adventureData.reset();
    _chapterData.reset();
}

} // namespace KestroCat::Manager
