/*
 * Tests the playback state of audio sources and the manager that drives a music source and an
 * effect source. The fixture creates both sources on one scene object, points resources at the
 * real asset folder and collects log lines. Tests call the source or the manager and then read
 * IsPlaying, IsPaused and PlayCount; nothing is listened to. PlayCount tells a restart from music
 * that simply went on.
 */
#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/resources/AudioDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "framework/AudioManager.h"
#include "framework/resources/AudioResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::AudioOutput;
using Engine::AudioSource;
using KorvFramework::AudioManager;

// No sound device is opened here (this machine has none anyway): the sources' state is logical.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        ASSERT_FALSE(Engine::AudioDevice::IsOpen());
        Engine::Resources::SetRootForTesting(std::filesystem::path(KESTROCAT_SOURCE_ROOT) / "assets" /
                                             "Resources");
        // The sink captures this fixture and appends to _log, so TearDown takes it off before the
        // fixture goes away. Lines of any level are kept.
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { _log.emplace_back(line); });
        _entry = Engine::SceneObject::Create("Entry");
        _music = _entry->AddComponent<AudioSource>();
        _effect = _entry->AddComponent<AudioSource>();
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Application::ResetForTesting();
        Engine::Resources::SetRootForTesting({});
    }
    std::shared_ptr<Engine::AudioClip> Clip(const char* name) { return _clips.Get(name); }
    // The order of the list matters: the first source plays the music and the second the effects.
    // Both switches are set here, so a test starts from a known state.
    AudioManager Manager(bool music = true, bool effects = true) {
        AudioManager manager({_music, _effect}, _clips);
        manager.SetBgmOpen(music);
        manager.SetEffectOpen(effects);
        return manager;
    }
    // Counts log lines that contain the text, not occurrences within a line.
    size_t Lines(const std::string& part) const {
        return static_cast<size_t>(std::count_if(_log.begin(), _log.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    KorvFramework::AudioResourceManager _clips;
    Engine::SceneObject* _entry = nullptr;
    AudioSource* _music = nullptr;
    AudioSource* _effect = nullptr;
    std::vector<std::string> _log;
};

TEST_F(AudioTest, TheSourceKeepsItsStateWithoutADevice) {
    struct Step {
        const char* what;
        void (*apply)(AudioSource&);
        bool playing, paused;
    };
    // The rows build on each other: one source goes through them in order, and a row starts in the
    // state the previous one left. Moving or removing a row changes what later rows expect.
    const Step steps[] = {
        {"play without a clip", [](AudioSource& s) { s.Play(); }, false, false},
        {"pause while stopped", [](AudioSource& s) { s.Pause(); }, false, false},
        {"play", [](AudioSource& s) { s.Play(); }, true, false},
        {"pause", [](AudioSource& s) { s.Pause(); }, false, true},
        {"pause again", [](AudioSource& s) { s.Pause(); }, false, true},
        {"resume", [](AudioSource& s) { s.UnPause(); }, true, false},
        {"stop", [](AudioSource& s) { s.Stop(); }, false, false},
        {"resume while stopped", [](AudioSource& s) { s.UnPause(); }, false, false},
        {"play again", [](AudioSource& s) { s.Play(); }, true, false},
    };
    AudioSource& source = *_effect;
    for (const Step& step : steps) {
        // The comparison is exact, so "play without a clip" and "play again" do not match. The
        // clip is set once, before the first real play, and stays for the remaining rows.
        if (std::string(step.what) == "play") {
            source.SetClip(Clip("Effects/Tap"));
        }
        step.apply(source);
        EXPECT_EQ(source.IsPlaying(), step.playing) << step.what;
        EXPECT_EQ(source.IsPaused(), step.paused) << step.what;
    }
    // "play" and "play again" count. Playing without a clip and resuming do not.
    EXPECT_EQ(source.PlayCount(), 2u);
    // A new clip stops the old one.
    source.SetClip(Clip("Effects/OpenBox"));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ASourceThatStartsOnAnOutputStopsItsOwner) {
    auto* other = _entry->AddComponent<AudioSource>();
    for (AudioSource* s : {_music, other}) {
        s->SetOutput(AudioOutput::Music);
        s->SetClip(Clip("Music/MainTheme"));
    }
    _music->Play();
    // Both sources use the Music output, which holds one playing source at a time, so this start
    // stops the first.
    other->Play();
    EXPECT_FALSE(_music->IsPlaying());
    EXPECT_TRUE(other->IsPlaying());
    // The effect channel is another output: it keeps playing.
    _effect->SetClip(Clip("Effects/Tap"));
    _effect->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_TRUE(_effect->IsPlaying());
}

TEST_F(AudioTest, MusicThatPlaysIsNotRestarted) {
    AudioManager audio = Manager();
    audio.PlayBGM("Music/MainTheme");
    ASSERT_TRUE(_music->IsPlaying());
    audio.PlayBGM("Music/MainTheme");
    // The second request named the clip that was already playing, so the count stays at 1.
    EXPECT_EQ(_music->PlayCount(), 1u);
    // Another clip, or the same after a stop, starts.
    audio.StopBGM();
    audio.PlayBGM("Music/MainTheme");
    EXPECT_EQ(_music->PlayCount(), 2u);
    // The music channel takes any clip name. This one replaces the theme while it is playing,
    // which counts as a third start.
    audio.PlayBGM("Effects/OpenBox");
    EXPECT_EQ(_music->PlayCount(), 3u);
    EXPECT_EQ(_music->Clip()->Path().stem(), "OpenBox");
}

TEST_F(AudioTest, SwitchesOffStopWhatPlaysAndOnBringsTheMusicBack) {
    AudioManager audio = Manager();
    audio.PlayBGM("Music/MainTheme");
    audio.PlayEffect("Effects/Tap");
    ASSERT_TRUE(_music->IsPlaying());
    ASSERT_TRUE(_effect->IsPlaying());
    audio.SetBgmOpen(false);
    // Turning a switch off stops its source at once.
    audio.SetEffectOpen(false);
    EXPECT_FALSE(_music->IsPlaying());
    EXPECT_FALSE(_effect->IsPlaying());
    // Off: nothing starts, the music asked for is remembered.
    audio.PlayBGM("Music/MainTheme");
    audio.PlayEffect("Effects/Tap");
    EXPECT_FALSE(_music->IsPlaying());
    EXPECT_FALSE(_effect->IsPlaying());
    audio.SetBgmOpen(true);
    // No new PlayBGM call was needed: opening the switch starts the remembered clip. The effect
    // source stays silent, as its switch is still off.
    EXPECT_TRUE(_music->IsPlaying());
    EXPECT_FALSE(_effect->IsPlaying());
}

TEST_F(AudioTest, PausedFreezesAndResumesBothSources) {
    AudioManager audio = Manager();
    audio.PlayBGM("Music/MainTheme");
    audio.PlayEffect("Effects/Tap");
    // The manager pauses both sources with one call, and false resumes them from the paused state.
    audio.Paused(true);
    EXPECT_TRUE(_music->IsPaused());
    EXPECT_TRUE(_effect->IsPaused());
    audio.Paused(false);
    EXPECT_TRUE(_music->IsPlaying());
    EXPECT_TRUE(_effect->IsPlaying());
}

TEST_F(AudioTest, AMissingClipPlaysNothingAndAMissingEffectIsLookedUpOnce) {
    AudioManager audio = Manager();
    audio.PlayBGM("Music/NoSuchSong");
    EXPECT_FALSE(_music->IsPlaying());
    audio.PlayEffect("Effects/NoSuchSound");
    audio.PlayEffect("Effects/NoSuchSound");
    EXPECT_FALSE(_effect->IsPlaying());
    // Two requests for the missing effect leave one log line, so the failed lookup is remembered
    // and not repeated.
    EXPECT_EQ(Lines("Failed to load resource from path: Audio/Effects/NoSuchSound"), 1u);
}

TEST_F(AudioTest, WithFewerThanTwoSourcesNothingHappens) {
    // The manager needs a music and an effect source. With one source it ignores playing and
    // pausing alike, and BgmSource gives null although _music was passed in.
    AudioManager audio({_music}, _clips);
    audio.SetBgmOpen(true);
    audio.SetEffectOpen(true);
    audio.PlayBGM("Music/MainTheme");
    audio.PlayEffect("Effects/Tap");
    audio.Paused(true);
    EXPECT_EQ(audio.BgmSource(), nullptr);
    EXPECT_FALSE(_music->IsPlaying());
    EXPECT_FALSE(_music->IsPaused());
    // A count of 0 shows that the source was not even started and stopped again in between.
    EXPECT_EQ(_music->PlayCount(), 0u);
}

} // namespace
