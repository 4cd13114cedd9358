/*
 * Drives the task manager singleton through the event bus and the socket message handler, then
 * checks its state and the events it sends back. The usual path is a list update that loads rows,
 * a current-task message that picks one by id with its target and progress, and then local notices
 * that move that progress. Rows must be loaded before the message that names them. Two views
 * matter: the one built for the current task, and the one on show, which a claim hides. An event
 * recorder made late in a test sees just what follows it.
 */
#include "game/features/tasks/MainlineTaskMgr.h"

#include "engine/platform/Localization.h"
#include "game/core/socket/SocketMessageHandler.h"
#include "game/core/state/UserInfoManager.h"
#include "tests/game/core/GameCoreTestSupport.h"
#include "tests/support/TempPath.h"

#include <filesystem>
#include <fstream>

namespace GameCoreTests {
namespace {

using KestroCat::Manager::MainlineTaskMgr;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::MainlineTaskConditionsType;
using Type = KestroCat::Model::MainlineTaskConditionsType;

// The description holds "{0}", which the manager fills from conditionValue, so the default row
// reads "Task 5 times". That text is separate from the numeric target, which arrives as req in the
// current-task message.
KestroCat::Model::MainlineTask Row(int id, Type condition, std::vector<int32_t> rewards = {},
                                   KestroCat::Model::RewardCountMap counts = {}) {
    KestroCat::Model::MainlineTask row;
    row.taskId = id;
    row.desc = "Task {0} times";
    row.conditionType = static_cast<int32_t>(condition);
    row.conditionValue = "5";
    row.rewardType = std::move(rewards);
    row.rewardMapCount = std::move(counts);
    return row;
}

// The manager and bus are singletons while the fixture is new for each test, so the tests count on
// SetUp to give a fresh start: one of them expects progress 0 before it has sent any task.
class MainlineTaskMgrTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        // Captures outgoing commands in the fixture. The lambda holds this fixture's address, so
        // it has to be installed again for each test.
        tasks.sendCommand = [this](std::string_view text) { sent.emplace_back(text); };
        tasks.Init();
    }
    // Here req is the target and finish the progress, shown as "(finish/req)".
    void Current(int id, int req, int finish) {
        KestroCat::Model::CurMainlineTaskMsg msg;
        msg.id = id;
        msg.req = req;
        msg.finish = finish;
        // Wrapped in std::optional because the same event can also be sent without a task, as the
        // clamping test does.
        bus.Send(KestroCatNotifyConstants::UpdateCurMainlineTaskData, std::optional(msg));
    }
    // The type says what the player did and the value how much. The condition of the current row
    // decides whether it counts, and whether the value matters at all.
    void Notice(Type type, int value) {
        bus.Send(KestroCatNotifyConstants::MainlineTaskProgressEvent,
                 KestroCat::Model::MainlineTaskProgress(type, value));
    }

    KorvFramework::MulticastProxy& bus = KorvFramework::MulticastProxy::Instance();
    MainlineTaskMgr& tasks = MainlineTaskMgr::Instance();
    std::vector<std::string> sent;
};

// A finish of 7 against a req of 5 is cut to 5, so the view reads "(5/5)" and counts as complete.
TEST_F(MainlineTaskMgrTest, CurrentTaskClampsProgressAndBuildsTheView) {
    tasks.UpdateMainlineTaskListData({Row(7, Type::OpenBoxTimes, {11}, {{"11", 20}})});
    // Created after the rows are loaded, so the recorded list holds just the events of the
    // current-task message.
    EventRecorder recorder;
    Current(7, 5, 7);
    EXPECT_EQ(tasks.CurTaskProgress(), 5);
    const auto& view = tasks.CurUIData();
    EXPECT_EQ(view.ConditionValue, "(5/5)");
    EXPECT_TRUE(view.Complete);
    EXPECT_FALSE(view.Hide);
    EXPECT_EQ(view.ConditionDesc, "Task 5 times");
    EXPECT_EQ(view.rewardMap->at("11"), 20);
    // The manager listens before the recorder, so its event is recorded first.
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"UPDATEMAINLINETASKUI", "UPDATECURMAINLINETASKDATA"}));
    // Rewards follow the Complete part as key:count pairs.
    EXPECT_EQ(view.ToString(),
              "TaskID:7 ConditionDesc:Task 5 times ConditionValue:(5/5) Complete:True 11:20");

    recorder.events.clear();
    // An empty message still announces the UI again but keeps the current task, so the id stays 7.
    bus.Send(KestroCatNotifyConstants::UpdateCurMainlineTaskData,
             std::optional<KestroCat::Model::CurMainlineTaskMsg>());
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"UPDATEMAINLINETASKUI", "UPDATECURMAINLINETASKDATA"}));
    EXPECT_EQ(tasks.CurTaskID(), 7);
}

// A target of 1 takes the "/One" entry where the language has it. Chinese has none here and falls
// back to the base entry, so "1" still gives a full sentence.
TEST_F(MainlineTaskMgrTest, ALanguageChangeRewritesTheTextInTheFormItsTargetTakes) {
    const auto dir = TestSupport::UniqueTempPath("kc-task-loc");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "en.json") << R"({"Task/Open": "Open {0} boxes", "Task/Open/One": "Open {0} box"})";
    std::ofstream(dir / "zh-CN.json") << R"({"Task/Open": "开启{0}个宝箱"})";
    Engine::Localization::ResetForTesting();
    Engine::Localization::Initialize(dir);
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));

    struct Case {
        const char* target;
        const char* english;
    };
    const Case table[] = {{"1", "Open 1 box"}, {"5", "Open 5 boxes"}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.target);
        // The previous round ended in English, so the row must be built in Chinese again for the
        // switch below to prove anything.
        ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
        auto row = Row(8, Type::OpenBoxTimes);
        row.desc = "Task/Open";
        row.conditionValue = c.target;
        tasks.UpdateMainlineTaskListData({row});
        Current(8, 5, 0);
        EXPECT_EQ(tasks.CurUIData().ConditionDesc, fmt::format("开启{}个宝箱", c.target));
        ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
        // No task message is sent after the switch; the language change alone rebuilds the text.
        EXPECT_EQ(tasks.CurUIData().ConditionDesc, c.english);
    }

    // A claimed task is not brought back by a language change; the next task message shows one.
    bus.Send(KestroCatNotifyConstants::FinishTask, std::optional(KestroCat::Model::FinishTask{}));
    // Starts after the claim, so an empty list means that the language change itself sent nothing.
    EventRecorder recorder;
    ASSERT_TRUE(Engine::Localization::SetLanguage("zh-CN"));
    EXPECT_TRUE(recorder.events.empty()) << recorder.Names().front();
    // The row left by the last round has the target "5", hence "Open 5 boxes" and "(1/5)" below.
    Current(8, 5, 1);
    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back().name, "UPDATEMAINLINETASKUI");
    // The row has no rewards, so the text ends with the space after the Complete part.
    EXPECT_EQ(recorder.events.back().detail,
              "TaskID:8 ConditionDesc:Open 5 boxes ConditionValue:(1/5) Complete:False ");
    // The new task message has ended the hidden state, so both views agree again.
    EXPECT_EQ(tasks.ShownUIData(), tasks.CurUIData());
    // Localization is global, so the texts of this directory must not leak into later tests.
    Engine::Localization::ResetForTesting();
    std::filesystem::remove_all(dir);
}

TEST_F(MainlineTaskMgrTest, LargeTargetsAndProgressReadInDigitGroups) {
    // The description groups the digits of the row's text, while the value groups req and finish.
    // A target that is not a plain number, such as "level 3", goes in unchanged.
    const struct {
        const char* target;
        int req;
        int finish;
        const char* desc;
        const char* value;
    } cases[] = {
        {"999", 999, 998, "Task 999 times", "(998/999)"},
        {"10000", 10000, 2500, "Task 10,000 times", "(2,500/10,000)"},
        {"1500000", 1500000, 1500000, "Task 1,500,000 times", "(1,500,000/1,500,000)"},
        {"level 3", 3, 1, "Task level 3 times", "(1/3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        auto row = Row(9, Type::GetGold);
        row.conditionValue = c.target;
        tasks.UpdateMainlineTaskListData({row});
        Current(9, c.req, c.finish);
        EXPECT_EQ(tasks.CurUIData().ConditionDesc, c.desc);
        EXPECT_EQ(tasks.CurUIData().ConditionValue, c.value);
    }
}

// Each case starts at a given progress out of 500 and sends one notice. Kinds that count add 1
// whatever the value: a level notice of 9 moves 1 to 2. Gold adds the value itself and listens to
// sales, so 100 plus 450 gives 550, capped at 500. Accumulated box upgrades listen to the ordinary
// upgrade notice.
TEST_F(MainlineTaskMgrTest, LocalProgressTable) {
    struct Case {
        const char* name;
        Type condition;
        Type notice;
        int value;
        int start;
        int expected;
    };
    const Case table[] = {
        {"open box counts", Type::OpenBoxTimes, Type::OpenBoxTimes, 1, 1, 2},
        {"level counts once", Type::PlayerLevel, Type::PlayerLevel, 9, 1, 2},
        {"adventure counts", Type::ParticipateAdventure, Type::ParticipateAdventure, 1, 0, 1},
        {"wear counts", Type::WearingEquipment, Type::WearingEquipment, 5, 3, 4},
        {"gold adds the gain, capped", Type::GetGold, Type::SaleEquipment, 450, 100, 500},
        {"sale counts", Type::SaleEquipment, Type::SaleEquipment, 300, 2, 3},
        {"box upgrade counts", Type::BuyBoxUpgrade, Type::BuyBoxUpgrade, 1, 0, 1},
        {"accumulated box upgrade counts", Type::BuyBoxUpgradeAccumulatedTimes, Type::BuyBoxUpgrade, 1, 0, 1},
        {"other pair does nothing", Type::OpenBoxTimes, Type::SaleEquipment, 1, 1, 1},
        {"server-only kind does nothing", Type::CompleteAdventure, Type::CompleteAdventure, 1, 1, 1},
        {"capped at target", Type::OpenBoxTimes, Type::OpenBoxTimes, 1, 500, 500},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        tasks.UpdateMainlineTaskListData({Row(3, row.condition)});
        // The cap is this req of 500, not the "5" in the row's text.
        Current(3, 500, row.start);
        Notice(row.notice, row.value);
        EXPECT_EQ(tasks.CurTaskProgress(), row.expected);
        EXPECT_EQ(tasks.CurUIData().ConditionValue, fmt::format("({}/500)", row.expected));
    }
}

TEST_F(MainlineTaskMgrTest, WearingByRarityCountsWornPiecesOfExactlyThatRarity) {
    // The first number of each string is the rarity, so this is two pieces of rarity 3 and one of
    // 5. They must be stored before the notice, because the count is taken from the worn pieces.
    UserInfoManager::Instance().UpdateEquipmentList({"3_1_9_1#1#1#1", "3_1_2_1#1#1#1", "5_1_1_1#1#1#1"});
    tasks.UpdateMainlineTaskListData({Row(4, Type::WearingFine)});
    Current(4, 5, 4);
    Notice(Type::WearingEquipment, 5); // an Epic piece: the Fine count (2) is what shows
    // The count replaces the old progress rather than adding to it, so 4 drops to 2.
    EXPECT_EQ(tasks.CurTaskProgress(), 2);
    tasks.UpdateMainlineTaskListData({Row(4, Type::WearingRare)});
    Current(4, 5, 0);
    // The notice carries rarity 4, but no such piece is in the stored list, so the result stays 0.
    Notice(Type::WearingEquipment, 4);
    EXPECT_EQ(tasks.CurTaskProgress(), 0);
}

TEST_F(MainlineTaskMgrTest, NoticesBeforeAnyTaskOrForTaskZeroChangeNothing) {
    EventRecorder recorder;
    Notice(Type::OpenBoxTimes, 1);
    EXPECT_EQ(tasks.CurTaskProgress(), 0);
    // The condition matches the notice sent below, so the id of 0 is what makes the manager ignore
    // it.
    tasks.UpdateMainlineTaskListData({Row(0, Type::OpenBoxTimes)});
    Current(0, 5, 1);
    recorder.events.clear();
    Notice(Type::OpenBoxTimes, 1);
    EXPECT_EQ(tasks.CurTaskProgress(), 1);
    // At most the notice itself may be recorded; a UI update here would mean the manager had acted
    // on it.
    EXPECT_TRUE(recorder.events.empty() ||
                recorder.Names() == std::vector<std::string>{"MAINLINETASKPROGRESSEVENT"});
}

TEST_F(MainlineTaskMgrTest, RewardsGrantDiamondsAndBoxesThenHideTheButton) {
    auto& store = UserInfoManager::Instance();
    store.BaseInfo().Gem = 5;
    // The message body does not mention diamonds, so the 20 for key "11" comes from this row: 5
    // plus 20 gives 25.
    tasks.UpdateMainlineTaskListData(
        {Row(2, Type::OpenBoxTimes, {11, 6, 1}, {{"11", 20}, {"1", 3}, {"6", 1}})});
    Current(2, 5, 5);
    EventRecorder recorder;
    KestroCat::Socket::SocketMessageHandler handler;
    handler.MessageHandler(R"({"type":"finishTask","body":{"exp":1,"coin":0,"boxCount":3}})");
    EXPECT_EQ(store.BaseInfo().Gem, 25);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 3);
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, "Task/NoRewards");
    // The manager's answers to "FINISHTASK" are recorded before the recorder's own copy of it.
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"UPDATEMAINLINETASKUI", "BASEUSERINFOCHANGE", "FINISHTASK"}));
    EXPECT_EQ(recorder.events[0].detail, "hide");
    // Hiding touches just the shown view; the view of the current task keeps its own flag.
    EXPECT_FALSE(tasks.CurUIData().Hide);
    EXPECT_TRUE(tasks.ShownUIData().Hide) << "the button stays hidden until the next task";

    // {} grants nothing but still hides the button.
    recorder.events.clear();
    handler.MessageHandler(R"({"type":"finishTask","body":{}})");
    EXPECT_EQ(store.BaseInfo().Gem, 25);
    EXPECT_EQ(store.UserInfo().BoxInfo.Count, 3);
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"UPDATEMAINLINETASKUI", "BASEUSERINFOCHANGE", "FINISHTASK"}));
}

TEST_F(MainlineTaskMgrTest, ClaimSendsTheCommandAndARefusalShowsTheToast) {
    // No task has been loaded, and the command goes out all the same.
    tasks.GetTaskRewards();
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"type":"finishTask"})"}));
    KestroCat::Socket::SocketMessageHandler handler;
    // A refusal of another request must not raise the task toast.
    handler.MessageHandler(R"({"type":"error","body":{"requestType":"openBox"}})");
    EXPECT_TRUE(toasts->toasts.empty());
    handler.MessageHandler(R"({"type":"error","body":{"requestType":"finishTask"}})");
    ASSERT_EQ(toasts->toasts.size(), 1u);
    EXPECT_EQ(toasts->toasts[0].text, "Task/NoCompleted");
    EXPECT_EQ(toasts->toasts[0].seconds, 1);
}

} // namespace
} // namespace GameCoreTests
