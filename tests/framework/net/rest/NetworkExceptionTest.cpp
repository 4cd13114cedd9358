/*
 * Pins how failures become text for the player and what the small value objects write into
 * requests. The first test writes its own language table to a temporary directory, loads it, and
 * compares the toast text of codes and of captured exceptions. That table is shared by the whole
 * process, so it is reset before loading and again at the end. The other tests need no table and
 * look at the exception's code, message and cause, at the environment text, and at the JSON form
 * of AtVo.
 */
#include "framework/net/rest/NetworkException.h"

#include "engine/platform/Localization.h"
#include "framework/net/rest/AtVo.h"
#include "framework/net/rest/ClicentVo_Android.h"
#include "framework/net/rest/ClicentVo_Editor.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using KorvFramework::GameEnvType;
using KorvFramework::Network::AtVo;
using KorvFramework::Network::ClicentVo_Android;
using KorvFramework::Network::ClicentVo_Editor;
using KorvFramework::Network::NetworkErrorType;
using KorvFramework::Network::NetworkException;

TEST(NetworkException, CodeSelectsTheToastText) {
    // The process id in the name keeps test processes that run side by side from overwriting or
    // deleting each other's table.
    const auto directory =
        std::filesystem::temp_directory_path() / ("rest-l10n-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before the localization code is pointed at the directory.
    std::ofstream(directory / "en.json")
        << R"({"NetworkError":"Network trouble","Common/NoCoin":"Need gold",)"
           R"("Common/NoDiamond":"Need diamonds","Pay/PurchaseFail":"Purchase failed"})";
    Engine::Localization::ResetForTesting();
    Engine::Localization::Initialize(directory);
    ASSERT_TRUE(Engine::Localization::SetLanguage("en"));

    // 2003, 3002 and 100014 have a text of their own. 42 has none and falls back to the general
    // network text, as the negative codes do.
    const std::pair<int, const char*> cases[] = {{2003, "Need gold"},         {3002, "Need diamonds"},
                                                 {100014, "Purchase failed"}, {42, "Network trouble"},
                                                 {-1, "Network trouble"},     {-2, "Network trouble"},
                                                 {-3, "Network trouble"},     {-10000, "Network trouble"}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(NetworkException(code).GetToastMessage(), text) << code;
    }
    // Any captured failure: a NetworkException's own text, the network text for the rest.
    const std::pair<std::exception_ptr, const char*> failures[] = {
        {std::make_exception_ptr(NetworkException(3002)), "Need diamonds"},
        {std::make_exception_ptr(std::runtime_error("bad answer")), "Network trouble"},
        {std::make_exception_ptr(42), "Network trouble"},
        {nullptr, "Network trouble"},
    };
    // The int 42 is not derived from std::exception, so a handler for that type alone would miss
    // it. The null pointer must be recognised before any rethrow, because std::rethrow_exception
    // has no defined result for null.
    for (const auto& [failure, text] : failures) {
        EXPECT_EQ(KorvFramework::Network::ToastMessageOf(failure), text) << text;
    }
    Engine::Localization::ResetForTesting();
    std::filesystem::remove_all(directory);
}

TEST(NetworkException, CarriesCodeMessageAndCause) {
    EXPECT_EQ(NetworkException().Code(), -1);
    EXPECT_EQ(NetworkException(3002).ErrorCode(), NetworkErrorType::DiamondNotEnough);
    EXPECT_EQ(static_cast<int>(NetworkException(777).ErrorCode()), 777);

    const auto cause = std::make_exception_ptr(std::runtime_error("socket closed"));
    const NetworkException wrapped(-2, "request failed", cause);
    EXPECT_STREQ(wrapped.what(), "request failed");
    // Equal exception pointers refer to the same exception object, so this shows the cause is
    // passed on and not rebuilt from its text.
    EXPECT_EQ(wrapped.Inner(), cause);
    // Calling through the base reference proves that what() overrides the virtual function, which
    // handlers for std::exception depend on.
    const std::exception& asStandard = wrapped;
    EXPECT_STREQ(asStandard.what(), "request failed");
}

TEST(ClientVo, AppEnvIsNumberedTheServersWay) {
    // The numbers run from 2 for Debug down to 0 for Release. Values outside the enum, here 3 and
    // -1, give an empty text and not their number.
    const std::pair<GameEnvType, const char*> cases[] = {{GameEnvType::Debug, "2"},
                                                         {GameEnvType::Pre, "1"},
                                                         {GameEnvType::Release, "0"},
                                                         {static_cast<GameEnvType>(3), ""},
                                                         {static_cast<GameEnvType>(-1), ""}};
    for (const auto& [env, text] : cases) {
        EXPECT_EQ(ClicentVo_Android(env).appEnv(), text);
        EXPECT_EQ(ClicentVo_Editor(env).appEnv(), text);
    }
    // Without an explicit environment the build's is used, Release in a shipped build.
    EXPECT_EQ(ClicentVo_Android().appEnv(), "0");
}

TEST(AtVo, KeepsOnlyTheUnionIdentifier) {
    // An absent identifier is written as null and the key stays. The whole text is compared, so
    // "token" or "open" leaking into the second result would fail.
    EXPECT_EQ(AtVo().ToJson().dump(), R"({"unionId":null})");
    EXPECT_EQ(AtVo("token", "open", std::string("U1")).ToJson().dump(), R"({"unionId":"U1"})");
}

} // namespace
