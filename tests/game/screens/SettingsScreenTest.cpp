// The settings screen against the embedded server: its switches turn the music and the effects off
// and on at once, the language redraws the main screen, and the choices survive a restart.
#include "engine/audio/AudioSource.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Localization.h"
#include "framework/AudioManager.h"
#include "framework/KorvEntry.h"
#include "framework/ui/UISwitch.h"
#include "game/core/socket/SocketManager.h"
#include "game/features/settings/SettingsMgr.h"
#include "tests/game/screens/ScreenTestFixture.h"

namespace KestroCatScreensTest {
namespace {

using KestroCat::Manager::SettingsMgr;

const std::string SettingsBtn = std::string(Paths::Main) + "/MainView/TopView/SettingsBtn";
const std::string Settings = "Canvas/SettingsPanel";
const std::string MusicSwitch = Settings + "/Content/MusicRow/Switch";
const std::string EffectSwitch = Settings + "/Content/EffectRow/Switch";
const std::string EnglishBtn = Settings + "/Content/Languages/EnglishBtn";
const std::string ChineseBtn = Settings + "/Content/Languages/ChineseBtn";
const std::string SettingsTitle = Settings + "/Content/Title";
const std::string ExploreCaption = std::string(Paths::Main) + "/MainView/BottomView/ExploreButton/Caption";
const std::string TaskText = std::string(Paths::Main) + "/MainView/BottomView/TaskButton/DescText";

class SettingsScreenTest : public ScreenTestFixture {
protected:
    static KorvFramework::AudioManager& Audio() { return *KorvFramework::KorvEntry::AudioManager(); }
    static bool MusicPlaying() { return Audio().BgmSource()->IsPlaying(); }
    void OpenSettings() {
        Tap(SettingsBtn);
        ASSERT_TRUE(RunUntil([&] { return Active(Settings); }, 60)) << "no settings screen";
        Frames(2);
    }
    // A new client on the same device and server, as after quitting and starting again.
    void RestartClient() {
        if (auto* client = KestroCat::Socket::SocketManager::Instance().Client()) {
            client->Disconnect();
        }
        Engine::Application::ResetForTesting();
        services.reset();
        Engine::KeyValueStore::Instance().Reload();
        StartToMainScreen();
    }
};

TEST_F(SettingsScreenTest, TheSwitchesStopAndStartTheSoundAtOnce) {
    StartToMainScreen();
    // The defaults: both on, the main scene's music playing (logically: no sound card here).
    ASSERT_TRUE(Audio().BgmIsOpen());
    ASSERT_TRUE(Audio().EffectIsOpen());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Audio().CurrentMusic(), SettingsMgr::MainMusic);
    OpenSettings();
    // The tap on the gear played the tap effect.
    EXPECT_TRUE(Audio().EffectSource()->IsPlaying());
    EXPECT_EQ(Audio().EffectSource()->Clip()->Path().stem(), "Tap");

    Tap(MusicSwitch);
    Frames(2);
    EXPECT_FALSE(Audio().BgmIsOpen());
    EXPECT_FALSE(MusicPlaying());
    Tap(EffectSwitch);
    Frames(2);
    EXPECT_FALSE(Audio().EffectIsOpen());
    EXPECT_FALSE(Audio().EffectSource()->IsPlaying());
    // Taps are silent now.
    Tap(MusicSwitch);
    Frames(2);
    EXPECT_FALSE(Audio().EffectSource()->IsPlaying());
    // And the music comes back where it was asked for.
    EXPECT_TRUE(Audio().BgmIsOpen());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(SettingsMgr::MusicKey, -1), 1);
    EXPECT_EQ(Engine::KeyValueStore::Instance().GetInt(SettingsMgr::EffectKey, -1), 0);
}

TEST_F(SettingsScreenTest, OpeningABoxPlaysItsEffect) {
    StartToMainScreen();
    OpenBox();
    EXPECT_EQ(Audio().EffectSource()->Clip()->Path().stem(), "OpenBox");
}

TEST_F(SettingsScreenTest, ALanguageChangeRedrawsTheScreensTexts) {
    StartToMainScreen();
    ASSERT_EQ(Engine::Localization::CurrentLanguage(), "zh-CN");
    const std::string chineseCaption = TextOf(ExploreCaption);
    const std::string chineseTask = TextOf(TaskText);
    OpenSettings();
    EXPECT_EQ(TextOf(SettingsTitle), "设置");
    Tap(EnglishBtn);
    Frames(2);
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "en");
    // The fixed captions and the texts the screens write themselves.
    EXPECT_EQ(TextOf(SettingsTitle), "Settings");
    EXPECT_EQ(TextOf(ExploreCaption), Engine::Localization::Get("Explore"));
    EXPECT_NE(TextOf(ExploreCaption), chineseCaption);
    EXPECT_NE(TextOf(TaskText), chineseTask);
    Tap(ChineseBtn);
    Frames(2);
    EXPECT_EQ(TextOf(ExploreCaption), chineseCaption);
    EXPECT_EQ(TextOf(TaskText), chineseTask);
}

TEST_F(SettingsScreenTest, TheChoicesSurviveARestart) {
    StartToMainScreen();
    OpenSettings();
    Tap(MusicSwitch);
    Tap(EffectSwitch);
    Tap(EnglishBtn);
    Frames(2);
    RestartClient();
    // The client settings ask for Chinese; the player's own choice wins.
    EXPECT_EQ(Engine::Localization::CurrentLanguage(), "en");
    EXPECT_FALSE(SettingsMgr::Instance().MusicOn());
    EXPECT_FALSE(SettingsMgr::Instance().EffectsOn());
    EXPECT_FALSE(Audio().BgmIsOpen());
    EXPECT_FALSE(MusicPlaying());
    OpenSettings();
    EXPECT_EQ(TextOf(SettingsTitle), "Settings");
    auto* music = driver->Find(MusicSwitch)->GetComponent<KorvFramework::UISwitch>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isOn());
}

} // namespace
} // namespace KestroCatScreensTest
