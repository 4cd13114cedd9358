#pragma once

#include "engine/core/Subscription.h"
#include "game/model/Equipment.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

namespace Engine {
class AutomationDriver;
}

namespace KestroCat::App {

// "[####................] 4/20 boxes". The bar stays within its width when more boxes were played
// than asked for (a run of automatic opening goes on past the number) and is full when none were
// asked for.
std::string ProgressLine(int played, int boxes);

// Plays boxes through the real screens and taps: open, compare, wear a stronger candidate,
// otherwise sell (confirming when asked), and claim the task when it is complete. Before the
// first box it tours the read-only screens once: the attribute detail with its help, and, as soon as
// a piece is worn, that piece's information. Then it sets up automatic opening (a rarity, a filter
// switch and the locked box count), starts a run and ends it with a box tap, unless the run stops on
// a kept piece first; the run's boxes count as played. Then it buys the box level's steps, starts
// the upgrade, looks at the advert page and ends the countdown with diamonds, and at last attacks
// and sweeps in the adventure, buys in the store, and opens the gift packs, shooting both tracks and
// collecting the first normal reward either offers. Prints a progress bar, a screenshot of each screen the
// first time it is drawn with its data, and a summary. Whenever the daily reward's bird flies (from player
// level 20 on), it taps it once, watches the advert to its end and closes the reward pop-up. It plays with
// motion off (restored when it ends), so every screenshot shows its screen at rest: the feedback effects
// appear in their end states and panels without their transition. Main thread only.
class AutoPlayer {
public:
    // The tap guards go by the wall clock; a pause above the longest keeps every tap heard.
    static constexpr int64_t TapPauseMs = 750;
    // Game time before a step that waits on a screen living in game time (see WaitsOnGameTime).
    static constexpr double GameTimePauseSeconds = 0.75;
    static constexpr int64_t StuckMs = 30000;

    // With allRequired, running out of boxes before `boxes` were played is a failure (exit code 1);
    // either way the summary says so.
    AutoPlayer(int boxes, Engine::AutomationDriver& driver, std::filesystem::path screenshots,
               std::FILE* out = stdout, bool allRequired = true);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // One frame's work at the wall clock's `wallMs` and the engine's game time `gameSeconds`; false
    // once finished (all boxes played, none left, or stuck). Steps are paced by the wall clock,
    // except those that wait on a screen living in game time, which a fast clock (--fast) would
    // otherwise let pass before them: they go by game time.
    bool Step(int64_t wallMs, double gameSeconds);
    int ExitCode() const { return _stuck || (_outOfBoxes && _allRequired) ? 1 : 0; }
    bool OutOfBoxes() const { return _outOfBoxes; }
    int Played() const { return _played; }

    // Strength of a piece: speed, attack and defence count fully, health a fifth.
    static double Strength(const Model::Equipment& piece);

private:
    enum class Tour {
        Settings,
        SettingsFirstLanguage,
        SettingsSecondLanguage,
        CloseSettings,
        Detail,
        Help,
        CloseHelp,
        CloseDetail,
        Info,
        CloseInfo,
        AutoOpen,
        AutoOpenRarity,
        AutoOpenRarityChoice,
        AutoOpenFilter,
        AutoOpenCount,
        AutoOpenCountChoice,
        AutoOpenStart,
        AutoOpenRun,
        AutoOpenKept,
        AutoOpenEnded,
        BoxLevel,
        BoxLevelStep,
        BoxLevelAdvert,
        BoxLevelDiamond,
        BoxLevelConfirm,
        BoxLevelAfter,
        Adventure,
        Attack,
        AttackResult,
        Sweep,
        SweepResult,
        CloseAdventure,
        Store,
        StoreDiamonds,
        StoreSheet,
        StoreDiamondPaid,
        StoreGold,
        StoreGoldShown,
        StoreConfirm,
        StoreGoldPaid,
        CloseStore,
        Gift,
        GiftPlayer,
        GiftPlayerPaid,
        GiftBox,
        GiftBoxShown,
        GiftBoxPaid,
        CloseGift,
        Done
    };

    // The daily reward's visit: the flying bird, its offer, the advert, the reward pop-up.
    enum class Bird { Waiting, Offer, Advert, Collect, Reward, Done };

    bool Act();
    // The next step waits on a screen that lives in game time: the reward pop-up (it closes itself
    // after its 10 s), the toast the automatic-opening settings are shot under, a run of
    // automatic opening. Each of these taps a button other than the one tapped before it, so the
    // tap guards hear it without the wall-clock pause.
    bool WaitsOnGameTime() const;
    // One step of the bird's visit; false when it has nothing to do this frame.
    bool BirdStep();
    bool BirdHoldsTheScreen() const { return _bird != Bird::Waiting && _bird != Bird::Done; }
    // One step of the tour; false when it has nothing to do this frame.
    bool TourStep();
    // Playing waits while a screen of the tour is open.
    // The reward display's requests before the tour's last purchase, to see its payout come.
    std::uint64_t _payouts = 0;
    bool TourHoldsTheScreen() const {
        return _tour != Tour::Settings && _tour != Tour::Detail && _tour != Tour::Info &&
               _tour != Tour::AutoOpen && _tour != Tour::AutoOpenKept && _tour != Tour::BoxLevel &&
               _tour != Tour::Adventure && _tour != Tour::Store && _tour != Tour::Gift && _tour != Tour::Done;
    }
    // The collect button of the first row of the shown gift pack whose normal reward can be
    // collected; empty when there is none.
    std::string GiftCollectButton() const;
    // Taps that button and goes on to `paid` while the tour has collected none yet; otherwise goes
    // on to `next`.
    void CollectGiftOrMoveOn(Tour paid, Tour next);
    // Taps option `index` of the open list of the dropdown at `path`; false while it is not open.
    bool TapOption(const std::string& path, size_t index);
    bool Active(const std::string& path) const;
    // Active and its text (or the first active text below it) is not empty.
    bool Filled(const std::string& path) const;
    void Tap(const std::string& path);
    void ShotOnce(const std::string& name);
    void Progress();
    void Summary();

    int _boxes;
    Engine::AutomationDriver& _driver;
    std::filesystem::path _screenshots;
    std::FILE* _out;
    int _played = 0;
    int _worn = 0;
    int _sold = 0;
    int64_t _lastActionMs = 0;
    double _lastActionSeconds = 0;
    int64_t _lastProgressMs = 0;
    bool _allRequired;
    bool _stuck = false;
    // Finished with fewer boxes played than asked, because none were left.
    bool _outOfBoxes = false;
    bool _done = false;
    std::set<std::string> _shots;
    Tour _tour = Tour::Settings;
    // The language the tour found on the settings screen, put back before it goes on.
    std::string _tourLanguage;
    bool _hadStoredLanguage = false;
    Bird _bird = Bird::Waiting;
    // A failed adventure attack is tried again after this many more boxes.
    static constexpr int AdventureRetryBoxes = 8;
    int _adventureRetryAt = 0;
    // Boxes the automatic run may open before the tour ends it.
    static constexpr int AutoOpenRunBoxes = 6;
    int _autoOpened = 0;
    // A box opened by the run since the last step.
    bool _runProgress = false;
    Engine::Subscription _openings;
    bool _motionWas = true;
    // The box level screen shows this level until the tour's upgrade is through.
    int _boxLevelBefore = 0;
    // A gift pack reward was asked for: the tour collects one only.
    bool _giftCollected = false;
    // The task claimed last, until the next one is shown.
    int _claimedTaskId = 0;
};

} // namespace KestroCat::App
