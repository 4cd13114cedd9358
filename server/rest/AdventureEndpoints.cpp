// Adventure: a chain of levels grouped in chapters. An attack passes when the player's worn
// strength reaches the level's, so the outcome is the same every time for the same
// equipment. Totals the answer did not change are left out, not sent as 0.
#include "game/model/RewardInfo.h"
#include "game/protocol/AdventureData.h"
#include "game/protocol/AttackResultInfo.h"
#include "game/protocol/ChapterData.h"
#include "game/protocol/MopUpResult.h"
#include "game/protocol/RestRequests.h"
#include "server/GameService.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"
#include "server/storage/Storage.h"

#include <algorithm>

namespace KestroCatServer {

namespace {

// Reward ids that Grant credits to the record. Another id would be listed to the client but would
// change no total, so a new kind of reward needs its own branch there.
constexpr int RewardBox = 1;
constexpr int RewardDiamond = 3;
// Task conditions handed to CountTask: a won or lost attack and a paid sweep count as
// participating, while only a won attack counts as completing.
constexpr int ConditionParticipate = 7;
constexpr int ConditionComplete = 8;
// "userReward" of a chapter: absent while its reward waits to be claimed.
constexpr int RewardClaimed = 1;
constexpr int RewardNotYetClaimable = 2;

using KestroCat::Model::AdventureData;
using KestroCat::Model::AdventureInfo;
using KestroCat::Model::AttackResultInfo;
using KestroCat::Model::ChapterData;
using KestroCat::Model::MopUpResult;

std::vector<KestroCat::Model::RewardInfo> RewardList(const std::vector<AdventureReward>& rewards) {
    std::vector<KestroCat::Model::RewardInfo> list;
    list.reserve(rewards.size());
    for (const auto& reward : rewards) {
        KestroCat::Model::RewardInfo info;
        info.Id = reward.id;
        info.Amount = reward.amount;
        list.push_back(std::move(info));
    }
    return list;
}

// The strength a level demands is not copied into what the client gets.
AdventureInfo LevelOf(const AdventureLevelRow& row) {
    return {.Chapter = row.chapter, .Level = row.level, .RewardList = RewardList(row.rewards)};
}

// Chapters are numbered from 1 without gaps, one per entry of chapterRewards, so chapter c has its
// reward at index c - 1.
int ChapterCount(const GameRules& rules) {
    return static_cast<int>(rules.chapterRewards.size());
}

// `passed` is the number of levels won, counted from the start of the list, so level i is won when
// i < passed. If levels 0 to 2 are chapter 1 and 3 to 5 are chapter 2, passed = 3 completes
// chapter 1, while index 3 keeps chapter 2 open. A chapter number without levels also yields true,
// so callers must check the range themselves.
bool ChapterPassed(const GameRules& rules, const AdventureProgress& progress, int chapter) {
    for (size_t i = 0; i < rules.adventureLevels.size(); ++i) {
        if (rules.adventureLevels[i].chapter == chapter && static_cast<int>(i) >= progress.passed) {
            return false;
        }
    }
    return true;
}

// Lists only the levels already won. `chapter` must lie between 1 and ChapterCount, because it
// indexes the rewards directly.
ChapterData ChapterOf(const GameRules& rules, const AdventureProgress& progress, int chapter) {
    ChapterData data;
    data.Chapter = chapter;
    for (int i = 0; i < progress.passed && i < static_cast<int>(rules.adventureLevels.size()); ++i) {
        if (rules.adventureLevels[static_cast<size_t>(i)].chapter == chapter) {
            data.ChildrenList.push_back(LevelOf(rules.adventureLevels[static_cast<size_t>(i)]));
        }
    }
    data.RewardList = RewardList(rules.chapterRewards[static_cast<size_t>(chapter - 1)]);
    // Absent means claimable; a chapter with levels left says so, or the client would offer a
    // claim the server refuses.
    if (progress.claimed.count(chapter) != 0) {
        data.UserReward = RewardClaimed;
    } else if (!ChapterPassed(rules, progress, chapter)) {
        data.UserReward = RewardNotYetClaimable;
    }
    return data;
}

// The chapter the adventure screen shows: the first one whose reward waits to be claimed,
// else the chapter of the level to attack (the last one once everything is passed).
int ShownChapter(const GameRules& rules, const AdventureProgress& progress) {
    // Goes from the lowest chapter up, so an old unclaimed reward comes before the current level.
    // With three levels per chapter and passed = 4, chapter 1 is shown until it is claimed, and
    // then chapter 2, which holds level index 4.
    for (int chapter = 1; chapter <= ChapterCount(rules); ++chapter) {
        if (ChapterPassed(rules, progress, chapter) && progress.claimed.count(chapter) == 0) {
            return chapter;
        }
    }
    if (progress.passed < static_cast<int>(rules.adventureLevels.size())) {
        return rules.adventureLevels[static_cast<size_t>(progress.passed)].chapter;
    }
    return ChapterCount(rules);
}

// Adds the rewards to the record and writes the totals they changed into the answer.
template <class Answer>
void Grant(PlayerRecord& r, const std::vector<AdventureReward>& rewards, Answer& answer) {
    for (const auto& reward : rewards) {
        if (reward.id == RewardBox) {
            // Added in 64 bits and capped, so a large total cannot wrap around: 2147483640 boxes
            // plus 20 stay at 2147483647.
            r.boxCount = static_cast<int>(
                std::min<int64_t>(static_cast<int64_t>(r.boxCount) + reward.amount, INT32_MAX));
            // The new total, not the amount gained; if the list names the same id twice, the last
            // total stands.
            answer.BoxCount = r.boxCount;
        } else if (reward.id == RewardDiamond) {
            r.diamond = static_cast<int>(
                std::min<int64_t>(static_cast<int64_t>(r.diamond) + reward.amount, INT32_MAX));
            answer.Diamond = r.diamond;
        }
    }
}

// Adds one step to the tasks with this condition. The record is marked as changed and a task
// message is queued only when CountProgress reports that something moved.
void CountTask(const CoreLoop& loop, GameService::PlayerWork& work, int condition) {
    if (loop.CountProgress(work.record, condition, 1)) {
        work.changed = true;
        work.pushes.push_back(loop.TaskMessage(work.record));
    }
}

} // namespace

nlohmann::json AdventureCurrentEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        const auto progress = work.tables.LoadAdventure(context.unionId);
        AdventureData data;
        // Never below 0, even if the daily limit is smaller than the number already used: a limit
        // of 5 with 2 used gives 3, and a limit of 1 with 2 used gives 0.
        data.AccCount = std::max(0, rules.sweepsPerDay - progress.SweepsUsedOn(rules.Day(work.now)));
        // `passed` is also the index of the next level to attack; when none is left, CurrentInfo
        // stays absent.
        if (progress.passed < static_cast<int>(rules.adventureLevels.size())) {
            data.CurrentInfo = LevelOf(rules.adventureLevels[static_cast<size_t>(progress.passed)]);
        }
        if (progress.passed > 0) {
            // The level won last, which is the one a sweep repeats.
            data.LastInfo = LevelOf(rules.adventureLevels[static_cast<size_t>(progress.passed - 1)]);
        }
        return data.ToJson();
    });
}

nlohmann::json AdventureChapterEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        const auto progress = work.tables.LoadAdventure(context.unionId);
        return ChapterOf(rules, progress, ShownChapter(rules, progress)).ToJson();
    });
}

nlohmann::json AdventureAttackEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    const CoreLoop& loop = context.game.Loop();
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        auto progress = work.tables.LoadAdventure(context.unionId);
        if (progress.passed >= static_cast<int>(rules.adventureLevels.size())) {
            throw ApiError(ApiCode::Refused, "every adventure level is passed");
        }
        // Refers into the rules, not to the progress, so it still means the attacked level after
        // `passed` has gone up.
        const auto& level = rules.adventureLevels[static_cast<size_t>(progress.passed)];
        // Counted before the outcome is known, so a lost attack counts as participation too; an
        // attack refused above does not.
        CountTask(loop, work, ConditionParticipate);
        AttackResultInfo answer;
        // Equal strength is enough to win. On a loss the adventure progress is not saved, and the
        // answer names the same level again.
        if (loop.Strength(work.record) < level.strength) {
            answer.IsPassed = false;
            answer.AdventureInfo = LevelOf(level);
            return answer.ToJson();
        }
        answer.IsPassed = true;
        Grant(work.record, level.rewards, answer);
        progress.passed += 1;
        work.tables.SaveAdventure(context.unionId, progress);
        work.changed = true;
        CountTask(loop, work, ConditionComplete);
        // Built after `passed` was raised, so the list includes the level just won, and a chapter
        // it completed shows as claimable.
        answer.ChapterInfo = ChapterOf(rules, progress, level.chapter);
        if (progress.passed < static_cast<int>(rules.adventureLevels.size())) {
            // After a win this is the next level, which may belong to the next chapter; after the
            // last level it is absent.
            answer.AdventureInfo = LevelOf(rules.adventureLevels[static_cast<size_t>(progress.passed)]);
        }
        return answer.ToJson();
    });
}

nlohmann::json AdventureRewardEndpoint(RestContext& context) {
    const int chapter = BodyInt(context.body, KestroCat::Protocol::ChapterRewardRequest::ChapterIdKey);
    const GameRules& rules = context.settings.rules;
    // Must come before the checks below: ChapterPassed is true for a number that has no levels,
    // and the number is used as an index into the rewards.
    if (chapter < 1 || chapter > ChapterCount(rules)) {
        throw ApiError(ApiCode::MalformedBody, "\"chapterId\" names no chapter");
    }
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        auto progress = work.tables.LoadAdventure(context.unionId);
        // Both refusals come before anything is modified, and the second one keeps a reward from
        // being granted twice.
        if (!ChapterPassed(rules, progress, chapter)) {
            throw ApiError(ApiCode::Refused, "the chapter has levels to pass");
        }
        if (progress.claimed.count(chapter) != 0) {
            throw ApiError(ApiCode::Refused, "the chapter reward was claimed");
        }
        // Entered before the answer is built, so ChapterOf already reports the reward as claimed;
        // Grant then adds the new totals to the same answer.
        progress.claimed.insert(chapter);
        work.tables.SaveAdventure(context.unionId, progress);
        work.changed = true;
        ChapterData answer = ChapterOf(rules, progress, chapter);
        Grant(work.record, rules.chapterRewards[static_cast<size_t>(chapter - 1)], answer);
        return answer.ToJson();
    });
}

// A sweep repeats the last passed level for the day's next price; refused ones change nothing.
nlohmann::json AdventureMopUpEndpoint(RestContext& context) {
    const GameRules& rules = context.settings.rules;
    const CoreLoop& loop = context.game.Loop();
    return context.game.Update(context.unionId, [&](GameService::PlayerWork& work) {
        auto progress = work.tables.LoadAdventure(context.unionId);
        const int64_t day = rules.Day(work.now);
        // The number of sweeps already made today also decides the price of the next one.
        const int used = progress.SweepsUsedOn(day);
        const int price = rules.SweepPrice(used);
        // A sweep needs a level already won, a sweep left today and enough diamonds. A refusal
        // here is an ordinary answer with IsPassed false, not an ApiError, and no task is counted.
        if (progress.passed == 0 || used >= rules.sweepsPerDay || work.record.diamond < price) {
            return MopUpResult{.IsPassed = false}.ToJson();
        }
        work.record.diamond -= price;
        // The day and the count belong together: the count means nothing without the day it was
        // made on, so both are saved.
        progress.sweepDay = day;
        progress.sweepsUsed = used + 1;
        work.tables.SaveAdventure(context.unionId, progress);
        work.changed = true;
        // Starts with the balance after paying, so the client learns it even if the level gives no
        // diamonds. With 100 diamonds, a price of 20 and a reward of 5, this is 80 and Grant
        // replaces it with 85.
        MopUpResult answer{.IsPassed = true, .Diamond = work.record.diamond};
        Grant(work.record, rules.adventureLevels[static_cast<size_t>(progress.passed - 1)].rewards, answer);
        // A sweep counts as participation but not as completing a level, and `passed` stays as it
        // was.
        CountTask(loop, work, ConditionParticipate);
        return answer.ToJson();
    });
}

} // namespace KestroCatServer
