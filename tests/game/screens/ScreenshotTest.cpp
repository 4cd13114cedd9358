// Screens drawn off-screen against the embedded server, checked by the pixels they produced: a
// region holds drawn text, a frame has its rarity's colour, a compare icon its up or down colour.
// Regions and colours, not whole images, so small differences in font rendering do not matter.
// On failure every captured frame is written as PNG to the test's temp folder; setting
// KESTROCAT_SCREENSHOT_DIR writes them there on every run, to look at the screens.
#include "app/client/AutoPlayer.h"
#include "engine/core/Time.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/RenderError.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "game/core/startup/LoadingManager.h"
#include "game/features/rewards/DisplayRewardsMgr.h"
#include "game/features/settings/SettingsMgr.h"
#include "game/model/EquipmentRarityExtension.h"
#include "game/screens/DisplayRewardsPanel.h"
#include "game/screens/Feedback.h"
#include "game/screens/UniversalPromptPanel.h"
#include "sdk/ads/AdsPlatform.h"
#include "sdk/ads/KorvMobSDKVeltoPluginClient.h"
#include "sdk/ads/sandbox/SandboxAdsPlatform.h"
#include "store/ads/AdHelper.h"
#include "tests/game/screens/ContrastRatio.h"
#include "tests/game/screens/ScreenTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

namespace KestroCatScreensTest::Screenshot {
namespace {

using namespace Paths;
using KestroCat::Manager::UserInfoManager;
using KestroCat::Model::EquipmentRarity;
using KestroCat::Model::EquipmentRarityExtension;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Hex(std::string_view text) {
    const auto byte = [&](size_t at) { return std::stoi(std::string(text.substr(at, 2)), nullptr, 16); };
    return {byte(1), byte(3), byte(5)};
}

int Distance(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The contrast ratio of two sRGB colours (1 to 21).
double Contrast(Rgb a, Rgb b) {
    const auto unit = [](Rgb c) { return ContrastRatio::UnitRgb{c.r / 255.0, c.g / 255.0, c.b / 255.0}; };
    return ContrastRatio::Contrast(unit(a), unit(b));
}

// Colours of the look the templates and icons are drawn in.
const Rgb Gold = Hex("#FFD34D");
const Rgb Diamond = Hex("#62EFFF");
const Rgb Primary = Hex("#F49223");
const Rgb Secondary = Hex("#5B61B8");
const Rgb Positive = Hex("#6FE07A");
const Rgb Negative = Hex("#FF413F");
const Rgb White = Hex("#FFFFFF");
// The frame of an empty slot's placeholder background.
const Rgb EmptyFrame = Hex("#4A4E8C");

// One captured frame.
class Shot {
public:
    explicit Shot(std::shared_ptr<Engine::Texture> pixels) : _pixels(std::move(pixels)) {}

    int Width() const { return _pixels->Width(); }
    int Height() const { return _pixels->Height(); }
    Rgb At(int x, int y) const {
        const SDL_Surface* surface = _pixels->Surface();
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
    }
    // Pixels of the region (x, y, w, h in pixels, top-down) within `tolerance` of the colour.
    int Count(const SDL_Rect& area, Rgb colour, int tolerance = 60) const {
        int count = 0;
        ForEach(area, [&](Rgb p) { count += Distance(p, colour) <= tolerance ? 1 : 0; });
        return count;
    }
    // Pixels that stand out from the region's most common colour: text or icons drawn on a plain
    // background. A region holding only its background has none.
    int Ink(const SDL_Rect& area, int tolerance = 90) const {
        std::map<int, int> histogram;
        ForEach(area, [&](Rgb p) { ++histogram[(p.r << 16) | (p.g << 8) | p.b]; });
        int mode = 0, best = -1;
        for (const auto& [key, n] : histogram) {
            if (n > best) {
                best = n;
                mode = key;
            }
        }
        const Rgb background{(mode >> 16) & 255, (mode >> 8) & 255, mode & 255};
        return Count(area, background, 1 << 20) - Count(area, background, tolerance);
    }
    // The mean colour of the region's pixels farther than `tolerance` from the colour: what a text
    // of that colour is drawn over.
    Rgb MeanAwayFrom(const SDL_Rect& area, Rgb colour, int tolerance = 120) const {
        long long r = 0, g = 0, b = 0, n = 0;
        ForEach(area, [&](Rgb p) {
            if (Distance(p, colour) > tolerance) {
                r += p.r, g += p.g, b += p.b, ++n;
            }
        });
        return n == 0 ? colour
                      : Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    Engine::Texture& Pixels() const { return *_pixels; }

private:
    template <class F>
    void ForEach(const SDL_Rect& area, F&& f) const {
        for (int y = std::max(0, area.y); y < std::min(Height(), area.y + area.h); ++y) {
            for (int x = std::max(0, area.x); x < std::min(Width(), area.x + area.w); ++x) {
                f(At(x, y));
            }
        }
    }

    std::shared_ptr<Engine::Texture> _pixels;
};

// The object's rectangle in view pixels (top-down); empty when it is missing or hidden.
SDL_Rect AreaOf(const Engine::AutomationDriver& driver, const std::string& path) {
    Engine::SceneObject* object = driver.Find(path);
    EXPECT_TRUE(object != nullptr && object->ActiveInHierarchy()) << path << " is not shown";
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return {};
    }
    const Engine::Canvas* canvas = Engine::Canvas::RootCanvasOf(object);
    const Engine::Rect world = object->GetRectTransform().WorldRect();
    const Engine::Vector2 topLeft = canvas->CanvasToScreen({world.x, world.y + world.height});
    const Engine::Vector2 bottomRight = canvas->CanvasToScreen({world.x + world.width, world.y});
    return {static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
            static_cast<int>(bottomRight.x - topLeft.x), static_cast<int>(bottomRight.y - topLeft.y)};
}

struct ScreenSize {
    int width;
    int height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class ScreenshotTest : public ScreenTestFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        const ScreenSize size = GetParam();
        Engine::UISystem::Instance().SetScreenSize(
            {static_cast<float>(size.width), static_cast<float>(size.height)});
        driver.reset();
        renderer = Engine::Renderer::CreateOffscreen(size.width, size.height);
        driver = std::make_unique<Engine::AutomationDriver>(renderer.get());
        _canvasRenderer = std::make_unique<Engine::CanvasRenderer>(*renderer);
    }

    void TearDown() override {
        const char* keep = std::getenv("KESTROCAT_SCREENSHOT_DIR");
        if (HasFailure() || (keep != nullptr && *keep != '\0')) {
            const std::filesystem::path folder =
                keep != nullptr && *keep != '\0'
                    ? std::filesystem::path(keep)
                    : std::filesystem::path(::testing::TempDir()) / "kestrocat-shots";
            std::filesystem::create_directories(folder);
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string test = std::string(info->name());
            std::replace(test.begin(), test.end(), '/', '-');
            for (const auto& [name, shot] : _shots) {
                const auto file = folder / (test + "-" + name + ".png");
                if (IMG_SavePNG(shot.Pixels().Surface(), file.c_str()) == 0) {
                    std::printf("screenshot written to %s\n", file.c_str());
                }
            }
        }
        _shots.clear();
        _canvasRenderer.reset();
        ScreenTestFixture::TearDown();
    }

    // Draws the current frame and keeps it under `name` for the failure report.
    const Shot& Capture(const std::string& name) {
        renderer->BeginFrame({0.106f, 0.114f, 0.227f, 1});
        _canvasRenderer->DrawAll();
        auto [at, inserted] = _shots.insert_or_assign(name, Shot(renderer->Capture()));
        Engine::UISystem::Instance().UpdateLayout();
        return at->second;
    }

    SDL_Rect Area(const std::string& path) const { return AreaOf(*driver, path); }

    // Enough pixels for a short drawn text at this size: about a tenth of a glyph per reference unit.
    int SomeInk() const { return GetParam().width / 27; }

    static Rgb FrameOf(EquipmentRarity rarity) {
        return rarity == EquipmentRarity::Unknown ? EmptyFrame
                                                  : Hex(EquipmentRarityExtension::GetOutLineColor(rarity));
    }
    static Rgb NameColourOf(EquipmentRarity rarity) {
        return Hex(EquipmentRarityExtension::GetColor(rarity));
    }

    // The name of a compare block is drawn in its piece's rarity colour.
    void ExpectNameInRarityColour(const Shot& shot, const std::string& block, EquipmentRarity rarity) {
        const SDL_Rect name = Area(block + "/EQName");
        EXPECT_GT(shot.Count(name, NameColourOf(rarity), 40), SomeInk())
            << block << " name is not drawn in the colour of " << static_cast<int>(rarity);
    }

private:
    std::unique_ptr<Engine::CanvasRenderer> _canvasRenderer;
    std::map<std::string, Shot> _shots;
};

// A run of automatic opening counts its boxes as played and can go past the number asked for.
TEST(AutoPlayerProgress, TheBarStaysWithinItsWidth) {
    const struct {
        int played;
        int boxes;
        const char* line;
    } cases[] = {
        {0, 20, "[....................] 0/20 boxes"},   {5, 20, "[#####...............] 5/20 boxes"},
        {20, 20, "[####################] 20/20 boxes"}, {26, 20, "[####################] 26/20 boxes"},
        {3, 0, "[####################] 3/0 boxes"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KestroCat::App::ProgressLine(c.played, c.boxes), c.line) << c.played << "/" << c.boxes;
    }
}

TEST_P(ScreenshotTest, LoadingOverlayShowsItsText) {
    StartClient();
    const std::string text = "Canvas/LoadingView/MainView/TextDesc";
    ASSERT_TRUE(RunUntil([&] { return Active(text) && !TextOf(text).empty(); }, 600));
    const Shot& shot = Capture("loading");
    EXPECT_GT(shot.Ink(Area(text)), SomeInk());
    EXPECT_GT(shot.Count(Area("Canvas/LoadingView/MainView/Spinner"), Primary), SomeInk());
}

TEST_P(ScreenshotTest, MainScreenIsDrawnWithThePlayersRecordAndWornSet) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(WearUntil(3));
    Frames(2);
    const Shot& shot = Capture("main");
    const std::string top = std::string(Main) + "/MainView/TopView";
    EXPECT_GT(shot.Ink(Area(top + "/NameBg/NameText")), SomeInk()) << "no player name";
    EXPECT_GT(shot.Ink(Area(top + "/LevelBg/LevelText")), SomeInk()) << "no level";
    EXPECT_GT(shot.Count(Area(top + "/CoinBg/CoinText"), Gold, 40), SomeInk()) << "no gold amount";
    EXPECT_GT(shot.Count(Area(top + "/GemBg/GemText"), Diamond, 40), SomeInk()) << "no diamond amount";

    // Twelve cells, each framed in its piece's rarity colour (placeholders in the empty frame),
    // with a drawn icon and caption.
    const auto& worn = UserInfoManager::Instance().Equipments();
    ASSERT_EQ(worn.size(), 12u);
    for (size_t i = 0; i < worn.size(); ++i) {
        SCOPED_TRACE("slot cell " + std::to_string(i + 1));
        const SDL_Rect cell = Area(Cell(i));
        ASSERT_GT(cell.w, GetParam().width / 8) << "the slot grid is too small to read";
        const EquipmentRarity rarity = worn[i]->Level() > 0 ? worn[i]->Rarity() : EquipmentRarity::Unknown;
        // A strip inside the left edge of the frame, over the middle half of its height.
        const int stroke = std::max(1, cell.w / 60);
        const SDL_Rect edge{cell.x + stroke, cell.y + cell.h / 4, stroke, cell.h / 2};
        EXPECT_GT(shot.Count(edge, FrameOf(rarity), 50), edge.w * edge.h * 3 / 4)
            << "the frame is not in the colour of rarity " << static_cast<int>(rarity);
        const std::string group = Cell(i) + (worn[i]->Level() > 0 ? "/Have" : "/Not");
        EXPECT_GT(shot.Ink(Area(group + "/IconImage")), SomeInk()) << "no icon";
        EXPECT_GT(shot.Count(Area(group + "/DescText"), White, 90), SomeInk()) << "no caption";
    }

    // The attribute totals in the info rows, and the bottom bar's box count, box level and task.
    const std::string info = std::string(Main) + "/MainView/CentreView/CentreBg/InfoBg";
    for (int row = 1; row <= 5; ++row) {
        for (int column = 1; column <= 2; ++column) {
            const std::string line = fmt::format("{}/Item{}/Text{}{}", info, row, row, column);
            EXPECT_GT(shot.Count(Area(line), White, 90), SomeInk()) << line;
        }
    }
    const std::string bottom = std::string(Main) + "/MainView/BottomView";
    EXPECT_GT(shot.Ink(Area(bottom + "/BoxCountBg/BoxCountText")), SomeInk()) << "no box count";
    EXPECT_GT(shot.Ink(Area(bottom + "/LevelBg/LevelText")), SomeInk()) << "no box level";
    EXPECT_GT(shot.Ink(Area(bottom + "/TaskButton/DescText")), SomeInk()) << "no task text";
    EXPECT_GT(shot.Count(Area(BoxButton), Primary), SomeInk() * 20) << "no closed box";
}

TEST_P(ScreenshotTest, CompareScreenWithOneBlockDrawsTheCandidateAndOnlyTheEquipButton) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_FALSE(Active(SecondBlock));
    const Shot& shot = Capture("compare-one");
    ExpectNameInRarityColour(shot, FirstBlock, Pending()->Rarity());
    EXPECT_GT(shot.Count(Area(std::string(FirstBlock) + "/IconBG"), FrameOf(Pending()->Rarity()), 50),
              SomeInk());
    for (const char* stat : {"SpeedAttribute", "HPAttribute", "DamageAttribute", "DefenceAttribute"}) {
        EXPECT_GT(shot.Ink(Area(std::string(FirstBlock) + "/" + stat + "/attribute")), SomeInk()) << stat;
    }
    const SDL_Rect equip = Area(EquipBtn);
    EXPECT_GT(shot.Count(equip, Primary, 30), equip.w * equip.h / 2) << "the equip button is not drawn";
    // Where the sell button would be, nothing of its colour is drawn.
    const SDL_Rect content = Area(std::string(Compare) + "/Content");
    EXPECT_LT(shot.Count({content.x, equip.y, content.w / 2, equip.h}, Secondary, 30), SomeInk());
}

TEST_P(ScreenshotTest, CompareScreenWithTwoBlocksDrawsBothNamesAndTheCompareIcons) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(OpenUntilPieceForWornSlot());
    const auto candidate = Pending();
    const auto worn =
        KestroCat::Manager::MainPanelManager::Instance().FindUsedEquipmentByBoxEquipment(candidate);
    ASSERT_NE(worn, nullptr);
    const Shot& shot = Capture("compare-two");
    ExpectNameInRarityColour(shot, FirstBlock, worn->Rarity());
    ExpectNameInRarityColour(shot, SecondInfo, candidate->Rarity());
    const std::pair<const char*, std::pair<int, int>> stats[] = {
        {"SpeedAttribute", {candidate->Speed(), worn->Speed()}},
        {"HPAttribute", {candidate->Health(), worn->Health()}},
        {"DamageAttribute", {candidate->Attack(), worn->Attack()}},
        {"DefenceAttribute", {candidate->Defense(), worn->Defense()}},
    };
    for (const auto& [stat, values] : stats) {
        SCOPED_TRACE(stat);
        const std::string icon = std::string(SecondInfo) + "/" + stat + "/icon";
        if (values.first == values.second) {
            EXPECT_FALSE(Active(icon));
            continue;
        }
        const SDL_Rect area = Area(icon);
        const int up = shot.Count(area, Positive, 40);
        const int down = shot.Count(area, Negative, 40);
        if (values.first > values.second) {
            EXPECT_GT(up, SomeInk());
            EXPECT_EQ(down, 0);
        } else {
            EXPECT_GT(down, SomeInk());
            EXPECT_EQ(up, 0);
        }
    }
    // The worn piece's block has no compare icons.
    EXPECT_FALSE(Active(std::string(FirstBlock) + "/SpeedAttribute/icon"));
    EXPECT_GT(shot.Count(Area(SaleBtn), Secondary, 30), SomeInk() * 20) << "no sell button";
}

TEST_P(ScreenshotTest, InformationScreenDrawsTheWornPiece) {
    StartToMainScreen();
    ASSERT_NO_FATAL_FAILURE(WearUntil(1));
    const auto& worn = UserInfoManager::Instance().Equipments();
    size_t slot = 0;
    while (worn[slot]->Level() <= 0) {
        ++slot;
    }
    Tap(Cell(slot));
    const std::string info = "Canvas/EquipmentInfoPanel/Content";
    ASSERT_TRUE(RunUntil([&] { return Active(info) && !TextOf(info + "/EQName").empty(); }, 120));
    Frames(2);
    const Shot& shot = Capture("info");
    EXPECT_GT(shot.Count(Area(info + "/EQName"), NameColourOf(worn[slot]->Rarity()), 40), SomeInk());
    EXPECT_GT(shot.Ink(Area(info + "/EQIcon/Icon")), SomeInk());
    EXPECT_GT(shot.Count(Area(info + "/EQLevel/levelText"), Gold, 40), SomeInk());
    for (const char* stat : {"SpeedAttribute", "HPAttribute", "DamageAttribute", "DefenceAttribute"}) {
        EXPECT_GT(shot.Count(Area(info + "/EQAttribute/" + stat + "/value"), Gold, 40), SomeInk()) << stat;
    }
}

TEST_P(ScreenshotTest, AttributeDetailAndHelpDrawTheirTexts) {
    StartToMainScreen();
    Tap(InfoButton);
    const std::string detail = "Canvas/DetailAttributePanel/Content";
    ASSERT_TRUE(RunUntil([&] { return !TextOf(detail + "/InfoList/infoItem (15)/attribute").empty(); }, 120));
    Frames(2);
    const Shot& shot = Capture("detail");
    EXPECT_GT(shot.Count(Area(detail + "/BG/Title"), Gold, 40), SomeInk());
    for (int i = 0; i < 16; ++i) {
        const std::string item = fmt::format("{}/InfoList/infoItem ({})/attribute", detail, i);
        EXPECT_GT(shot.Count(Area(item), White, 90), SomeInk()) << item;
    }

    Tap(detail + "/BG/Help");
    const std::string help = "Canvas/HelpPanel/Content";
    ASSERT_TRUE(RunUntil([&] { return Active(help); }, 120));
    Frames(2);
    const Shot& helpShot = Capture("help");
    const SDL_Rect body = Area(help + "/Body");
    // A few paragraphs: far more ink than a title.
    EXPECT_GT(helpShot.Count(body, White, 90), SomeInk() * 40);
}

TEST_P(ScreenshotTest, ConfirmationDialogCoversTheCentreOverADimmedScreen) {
    StartToMainScreen();
    const Shot& before = Capture("before");
    const SDL_Rect coin = Area(std::string(Main) + "/MainView/TopView/CoinBg/CoinText");
    const int goldBefore = before.Count(coin, Gold, 40);
    ASSERT_GT(goldBefore, SomeInk());

    ASSERT_NE(KestroCat::Panel::UniversalPromptPanel::StartPanel([] {}), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForPrompt());
    const Shot& shot = Capture("prompt");
    const SDL_Rect dialog = Area(std::string(Prompt) + "/Content");
    const int cx = shot.Width() / 2, cy = shot.Height() / 2;
    EXPECT_TRUE(dialog.x < cx && cx < dialog.x + dialog.w && dialog.y < cy && cy < dialog.y + dialog.h)
        << "the dialog does not cover the centre";
    EXPECT_GT(shot.Ink(Area(std::string(Prompt) + "/Content/BG/Message")), SomeInk() * 4) << "no message";
    const SDL_Rect ok = Area(PromptOk);
    EXPECT_GT(shot.Count(ok, Primary, 30), ok.w * ok.h / 2);
    // The mask dims what lies outside the dialog: the bright gold of the coins is gone.
    EXPECT_LT(shot.Count(coin, Gold, 40), goldBefore / 4);
}

TEST_P(ScreenshotTest, RewardPopUpDrawsEachRewardsIconAndCountInThePalette) {
    StartToMainScreen();
    using KestroCat::Model::RewardType;
    KestroCat::Manager::DisplayRewardsMgr::Instance().DisplayRewards(
        {{.Type = RewardType::Diamond, .Count = 25}, {.Type = RewardType::Gold, .Count = 1200}});
    Frames(2);
    const Shot& shot = Capture("reward-pop-up");
    const std::string rows = "Canvas/DisplayRewardsPanel/Content/RewardContainer";
    const SDL_Rect diamond = Area(rows + "/RewardItem/Icon");
    EXPECT_GT(shot.Count(diamond, Diamond, 40), diamond.w * diamond.h / 5) << "no diamond icon";
    EXPECT_GT(shot.Count(Area(rows + "/RewardItem/CountText"), White, 60), SomeInk()) << "no count";
    const SDL_Rect gold = Area(rows + "/RewardItem (1)/Icon");
    EXPECT_GT(shot.Count(gold, Gold, 40), gold.w * gold.h / 5) << "no gold icon in the second row";
    EXPECT_GT(shot.Count(Area("Canvas/DisplayRewardsPanel/Content/Title"), Gold, 40), SomeInk())
        << "no title";
    EXPECT_GT(shot.Ink(Area("Canvas/DisplayRewardsPanel/Content/Hint")), SomeInk()) << "no hint";
}

TEST_P(ScreenshotTest, DailyBirdFliesOverTheMainScreenAndItsOfferShowsTheReward) {
    RestartServerWith("[rules.player]\nstart_level = 20\n");
    StartToMainScreen();
    const std::string bird = std::string(Main) + "/DailyRewardsBirdPanel/Bird";
    ASSERT_TRUE(Active(bird));
    // Halfway through its first move.
    Frames(static_cast<int>(4.5 * 60));
    const Shot& flying = Capture("daily-bird");
    const SDL_Rect body = Area(bird);
    EXPECT_GT(flying.Count(body, Hex("#B07A4A"), 30), body.w * body.h / 16) << "no bird drawn where it flies";
    EXPECT_GT(flying.Count(body, Diamond, 40), SomeInk()) << "the bird carries no diamond";

    Tap(bird);
    Frames(2);
    const Shot& offer = Capture("daily-offer");
    const std::string content = "Canvas/DailyRewardsPanel/Content";
    EXPECT_GT(offer.Count(Area(content + "/Title"), Gold, 40), SomeInk()) << "no title";
    EXPECT_GT(offer.Ink(Area(content + "/Desc")), SomeInk()) << "no description";
    EXPECT_GT(offer.Count(Area(content + "/Rewards/Count"), Diamond, 40), SomeInk()) << "no diamond count";
    const SDL_Rect button = Area(content + "/RewardBtn");
    EXPECT_GT(offer.Count(button, Primary, 30), button.w * button.h / 2) << "no advert button";
    EXPECT_GT(offer.Count(Area(content + "/RewardBtn/Text"), White, 60), SomeInk()) << "no button caption";
}

// A window wider than 9:16 shows the game in the centred 9:16 view with plain bars beside it.
class LetterboxScreenshotTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        try {
            _window = Engine::Window::Create("letterbox", 1000, 960);
            driver.reset();
            renderer = Engine::Renderer::CreateForWindow(*_window);
        } catch (const Engine::RenderError& e) {
            GTEST_SKIP() << "SDL cannot open a window here: " << e.what();
        }
        driver = std::make_unique<Engine::AutomationDriver>(renderer.get());
        _canvasRenderer = std::make_unique<Engine::CanvasRenderer>(*renderer);
    }
    void TearDown() override {
        if (HasFailure() && _window) {
            const auto file =
                std::filesystem::path(::testing::TempDir()) / "kestrocat-shots" / "letterbox.png";
            std::filesystem::create_directories(file.parent_path());
            if (_shot && IMG_SavePNG(_shot->Pixels().Surface(), file.c_str()) == 0) {
                std::printf("screenshot written to %s\n", file.c_str());
            }
        }
        _canvasRenderer.reset();
        driver.reset();
        renderer.reset();
        ScreenTestFixture::TearDown();
        _window.reset();
    }

    // The whole window, bars included.
    const Shot& CaptureWindow() {
        renderer->BeginFrame({0.106f, 0.114f, 0.227f, 1});
        _canvasRenderer->DrawAll();
        // The renderer draws a recorded frame when it is finished; a capture finishes it on the
        // window's back buffer, which is then read whole.
        renderer->Capture();
        SDL_Renderer* target = renderer->Handle();
        SDL_RenderSetViewport(target, nullptr);
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(target, &width, &height);
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        EXPECT_EQ(
            SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_RGBA32, pixels->pixels, pixels->pitch), 0);
        _shot.emplace(Engine::Texture::FromSurface(pixels));
        Engine::UISystem::Instance().UpdateLayout();
        return *_shot;
    }

    std::unique_ptr<Engine::Window> _window;

private:
    std::unique_ptr<Engine::CanvasRenderer> _canvasRenderer;
    std::optional<Shot> _shot;
};

TEST_F(LetterboxScreenshotTest, WideWindowShowsTheGameInACentredPortraitView) {
    StartToMainScreen();
    const Shot& shot = CaptureWindow();
    const Engine::Rect view = _window->ViewRect();
    ASSERT_EQ(shot.Width(), 1000);
    EXPECT_EQ(view.height, 960);
    EXPECT_EQ(view.width, 540);
    EXPECT_EQ(view.x, 230);
    const Rgb black{0, 0, 0};
    const SDL_Rect left{0, 0, static_cast<int>(view.x), shot.Height()};
    const SDL_Rect right{static_cast<int>(view.x + view.width), 0, static_cast<int>(view.x), shot.Height()};
    EXPECT_EQ(shot.Count(left, black, 0), left.w * left.h) << "the left bar is not plain";
    EXPECT_EQ(shot.Count(right, black, 0), right.w * right.h) << "the right bar is not plain";
    // The screen is laid out in the view: its name text lands, shifted by the bar, where the
    // layout puts it, and the panel edges stay inside the view.
    SDL_Rect name = AreaOf(*driver, std::string(Main) + "/MainView/TopView/NameBg/NameText");
    name.x += static_cast<int>(view.x);
    EXPECT_GT(shot.Ink(name), 20) << "no player name in the view";
    SDL_Rect coins = AreaOf(*driver, std::string(Main) + "/MainView/TopView/CoinBg");
    EXPECT_LE(coins.x + coins.w, static_cast<int>(view.width)) << "the top bar runs past the view";
}

// The automatic player's screenshots are of screens drawn with their data, not of the frame in
// which a screen appeared.
class AutoPlayerScreenshotTest : public ScreenTestFixture {
protected:
    void TearDown() override {
        std::error_code ignored;
        if (!HasFailure()) {
            std::filesystem::remove_all(_folder, ignored);
        } else {
            std::printf("autoplay screenshots kept in %s\n", _folder.c_str());
        }
        ScreenTestFixture::TearDown();
    }

    // The player paces itself by the wall time it is handed: a frame's worth each frame. The
    // screens' tap guards read the fixture's clock, which each frame moves past them.
    bool PlayToTheEnd(KestroCat::App::AutoPlayer& player) {
        int64_t wallMs = 1;
        return RunUntil(
            [&] {
                wallMs += 20;
                g_clockOffset += 1000;
                return !player.Step(wallMs, Engine::Time::GameTime());
            },
            6000);
    }

    const std::filesystem::path _folder =
        std::filesystem::path(::testing::TempDir()) / ("kestrocat-autoplay-" + std::to_string(::getpid()));
};

TEST_F(AutoPlayerScreenshotTest, EveryVisitedScreenIsShotOnceDrawnWithItsData) {
    StartClient();
    std::FILE* out = std::tmpfile();
    KestroCat::App::AutoPlayer player(3, *driver, _folder, out);
    ASSERT_TRUE(PlayToTheEnd(player));
    std::fclose(out);
    EXPECT_EQ(player.ExitCode(), 0);
    EXPECT_EQ(player.Played(), 3);
    for (const char* name :
         {"loading", "main-screen", "attribute-detail", "help", "compare-one", "equipment-info", "auto-open",
          "auto-open-settings", "box-level-steps", "box-level-countdown", "box-level-advert-page",
          "box-level-diamond-page", "box-level-next", "store-diamonds", "store-gold", "store-after",
          "gift-player", "gift-box", "gift-after"}) {
        EXPECT_TRUE(std::filesystem::exists(_folder / (std::string(name) + ".png"))) << name;
    }

    // The first main screen shot shows the player's name and the slot grid.
    SDL_Surface* image = IMG_Load((_folder / "main-screen.png").c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    const Shot shot(Engine::Texture::FromSurface(image));
    const std::string top = std::string(Main) + "/MainView/TopView";
    EXPECT_GT(shot.Ink(AreaOf(*driver, top + "/NameBg/NameText")), 20) << "no player name in the shot";
    const SDL_Rect cell = AreaOf(*driver, Cell(11));
    EXPECT_GT(shot.Ink(cell), cell.w * cell.h / 20) << "no slot grid in the shot";
}

// A level-20 player: the tour visits the bird, its offer, the sandbox advert and the reward pop-up.
class AutoPlayerDailyRewardTest : public AutoPlayerScreenshotTest {
protected:
    void SetUp() override {
        AutoPlayerScreenshotTest::SetUp();
        RestartServerWith("[rules.player]\nstart_level = 20\n");
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::Sandbox::SandboxAdsPlatform::Install(
            KorvSDK::Sandbox::SandboxAdSettings::FromSettings(KorvFramework::Utility::Settings::FromString(
                "[ads.sandbox]\nload_seconds = 0.5\nvideo_seconds = 2\n")));
    }
    void TearDown() override {
        KestroCat::Manager::AdHelper::Instance().ResetForTesting();
        KorvSDK::KorvMobSDKVeltoPluginClient::ResetForTesting();
        KorvSDK::AdsPlatform::ResetForTesting();
        AutoPlayerScreenshotTest::TearDown();
    }
};

TEST_F(AutoPlayerDailyRewardTest, TheTourWatchesTheBirdsAdvertAndShootsEachStep) {
    StartClient();
    const int diamondsBefore = KestroCat::Manager::UserInfoManager::Instance().BaseInfo().Gem;
    std::FILE* out = std::tmpfile();
    KestroCat::App::AutoPlayer player(2, *driver, _folder, out);
    ASSERT_TRUE(PlayToTheEnd(player));
    std::fclose(out);
    EXPECT_EQ(player.ExitCode(), 0);
    for (const char* name : {"daily-bird", "daily-offer", "daily-advert", "daily-reward", "daily-after"}) {
        EXPECT_TRUE(std::filesystem::exists(_folder / (std::string(name) + ".png"))) << name;
    }
    EXPECT_GE(ServerRecord().diamond, diamondsBefore + 25);
}

// As under --fast, game time runs far ahead of the wall clock: a wall millisecond a frame of 1/60 s,
// so the reward pop-up's ten seconds pass in 600 ms of the wall clock, within one wall-clock pause
// of the tour. The tour still closes the pop-up itself, as soon as it is drawn.
TEST_F(AutoPlayerDailyRewardTest, UnderAFastClockTheTourClosesTheRewardPopUpItself) {
    StartClient();
    std::FILE* out = std::tmpfile();
    KestroCat::App::AutoPlayer player(2, *driver, _folder, out);
    const std::string popUp = "Canvas/DisplayRewardsPanel";
    int64_t wallMs = 1;
    double shownAt = -1;
    double longestShown = 0;
    const bool visited = RunUntil(
        [&] {
            wallMs += 1;
            g_clockOffset += 1;
            player.Step(wallMs, Engine::Time::GameTime());
            if (Active(popUp)) {
                shownAt = shownAt < 0 ? Engine::Time::GameTime() : shownAt;
                longestShown = std::max(longestShown, Engine::Time::GameTime() - shownAt);
            } else {
                shownAt = -1;
            }
            return std::filesystem::exists(_folder / "daily-after.png");
        },
        8000);
    std::fclose(out);
    ASSERT_TRUE(visited) << "the bird's visit did not end";
    EXPECT_TRUE(std::filesystem::exists(_folder / "daily-reward.png"));
    EXPECT_GT(longestShown, 0) << "no reward pop-up was shown";
    EXPECT_LT(longestShown, KestroCat::Panel::DisplayRewardsPanel::AutoCloseSeconds / 2)
        << "the pop-up was left to close itself";
}

// Asked for more boxes than the player has: the run says so and fails.
class AutoPlayerOutOfBoxesTest : public AutoPlayerScreenshotTest {
protected:
    void SetUp() override {
        AutoPlayerScreenshotTest::SetUp();
        // The tour's adventure passes a level whenever the pieces it opened are strong enough,
        // and its gift step collects the box-level pack's reward once the box level reached the
        // first milestone, both depending on the server's draws; neither may bring boxes back here.
        RestartServerWith(
            "[rules.player]\nstart_box_count = 2\n"
            "[rules.adventure]\nlevel_box_first = 0\nlevel_box_last = 0\n"
            "chapter_box_first = 0\nchapter_box_last = 0\n"
            "[rules.gift_packs]\nbox_lv_grow_milestones = [21, 22, 23, 24, 25, 26, 27, 28, 29, 30]\n");
    }
};

TEST_F(AutoPlayerOutOfBoxesTest, RunningOutBeforeTheAskedNumberIsSaidAndEndsWithOne) {
    StartClient();
    std::FILE* out = std::tmpfile();
    KestroCat::App::AutoPlayer player(5, *driver, _folder, out);
    ASSERT_TRUE(PlayToTheEnd(player));
    std::rewind(out);
    std::string printed;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) {
        printed += static_cast<char>(c);
    }
    std::fclose(out);
    EXPECT_EQ(player.Played(), 2);
    EXPECT_TRUE(player.OutOfBoxes());
    EXPECT_EQ(player.ExitCode(), 1);
    EXPECT_NE(printed.find("Out of boxes: 2 of the 5 boxes asked for were played"), std::string::npos)
        << printed;
}

// The sale's rising gold and the level-up's burst, drawn where they end: with motion after their
// moves, without it from their first frame.
TEST_P(ScreenshotTest, SaleGoldAndLevelUpBurstAreDrawnAtTheirEndWithMotionOnAndOff) {
    StartToMainScreen();
    const std::string layer = std::string("Canvas/") + KestroCat::UI::Feedback::LayerName;
    const std::string rising = layer + "/" + KestroCat::UI::Feedback::FloatTextName + "/Text";
    const std::string burst = layer + "/" + KestroCat::UI::Feedback::BurstName + "/Text";
    for (const bool motion : {true, false}) {
        SCOPED_TRACE(motion ? "motion on" : "motion off");
        const std::string mode = motion ? "-motion" : "-still";
        KestroCat::Manager::SettingsMgr::Instance().SetMotionOn(motion);
        ASSERT_NO_FATAL_FAILURE(OpenUntilPieceForWornSlot());
        const int before = UserInfoManager::Instance().UserInfo().BaseInfo.Coin;
        ASSERT_NO_FATAL_FAILURE(SellPending());
        ASSERT_GT(UserInfoManager::Instance().UserInfo().BaseInfo.Coin, before);
        if (motion) {
            Frames(static_cast<int>(KestroCat::UI::Feedback::RiseSeconds * 60) + 1);
        }
        ASSERT_TRUE(Active(rising)) << "the rising gold is gone before it could be read";
        const Shot& sale = Capture("sale" + mode);
        EXPECT_GT(sale.Count(Area(rising), Gold, 40), SomeInk()) << "no gold drawn";

        ASSERT_NO_FATAL_FAILURE(
            ChangeServerRecord([](KestroCatServer::PlayerRecord& record) { record.exp += 5000; }));
        if (motion) {
            Frames(20);
        }
        ASSERT_TRUE(Active(burst));
        const Shot& levelUp = Capture("level-up" + mode);
        EXPECT_GT(levelUp.Count(Area(burst), Gold, 40), SomeInk() * 4) << "no new level drawn";
        // The glow behind the level is dark enough for the gold to read, over the slots as anywhere.
        SDL_Rect core = Area(burst);
        core.x += core.w / 4;
        core.w /= 2;
        const Rgb behind = levelUp.MeanAwayFrom(core, Gold);
        EXPECT_GE(Contrast(Gold, behind), 4.5)
            << "the level lies on " << behind.r << "," << behind.g << "," << behind.b;
        // Both effects gone before the next round.
        Frames(120);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenshotTest,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace KestroCatScreensTest::Screenshot
