// Adventure answers. Chapters and levels are not kept per player yet: every player stands
// at chapter 1, level 1 with the full daily sweep allowance, and attacks do not pass.
#include "server/GameService.h"
#include "server/rest/Endpoints.h"

namespace KestroCatServer {

namespace {

constexpr int DailySweeps = 5;

nlohmann::json Level(int chapter, int level) {
    return {{"chapter", chapter}, {"level", level}, {"rewardConfigList", nlohmann::json::array()}};
}

nlohmann::json Chapter(int chapter) {
    return {{"chapter", chapter},
            {"childrenPassLevel", nlohmann::json::array()},
            {"rewardConfigList", nlohmann::json::array()}};
}

} // namespace

nlohmann::json AdventureCurrentEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    return {{"accCount", DailySweeps}, {"current", Level(1, 1)}, {"lastPassLevel", Level(0, 0)}};
}

nlohmann::json AdventureChapterEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    return Chapter(1);
}

nlohmann::json AdventureAttackEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    return {{"isPassed", false}, {"chapter", Chapter(1)}, {"npl", Level(1, 1)}};
}

nlohmann::json AdventureRewardEndpoint(RestContext& context) {
    const int chapterId = BodyInt(context.body, "chapterId");
    context.game.Player(context.unionId);
    return Chapter(chapterId);
}

nlohmann::json AdventureMopUpEndpoint(RestContext& context) {
    context.game.Player(context.unionId);
    return {{"mopUp", false}};
}

} // namespace KestroCatServer
