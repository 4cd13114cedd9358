/*
 * Checks the resource managers against real files in a temporary root folder. A request joins the
 * manager's own folder, an optional sub-folder and a name into a path, then either loads and
 * caches the asset or logs an error and returns null. The fixture writes and removes files under
 * the root, while a log sink collects the error lines that the tests count. One table of cases
 * drives the six managers through the same path checks; the later tests look at caching, release
 * and refusal through single managers. Root and sink are global state, so each test installs them
 * first and puts them back afterwards.
 */
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "framework/resources/KorvResourceManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace ResourceManagerTests {

using namespace KorvFramework;

namespace {

// Small valid content, so that a null result in a test comes from the path or the cache and not
// from parsing.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#F49223"/></svg>)";
constexpr const char* kTemplate = R"({"name": "Item", "components": [{"type": "Image"}]})";

// Resources in a folder of the test's own, so files can be taken away to show what is cached.
class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        // Test name and process id make the folder unique, so tests running in parallel processes
        // do not delete each other's files.
        _root = std::filesystem::temp_directory_path() /
                ("korv-resources-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        // Clears what an aborted run with the same name and process id may have left. The folder
        // itself is created later, by the first Write.
        std::filesystem::remove_all(_root);
        Engine::Resources::SetRootForTesting(_root);
        // The sink captures this fixture, so it has to be reset before the fixture is destroyed;
        // TearDown does that first.
        Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view line) {
            if (level == Engine::LogLevel::Error) {
                _errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        Engine::Log::ResetSink();
        Engine::Resources::SetRootForTesting({});
        Engine::Application::ResetForTesting();
        std::filesystem::remove_all(_root);
    }

    // Creates the parent folders as needed. The stream is a temporary, so the file is flushed and
    // closed before Write returns and can be loaded at once.
    void Write(const std::string& relative, const std::string& content) {
        const auto file = _root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }
    void Remove(const std::string& relative) { std::filesystem::remove(_root / relative); }
    // Counts lines equal to the whole message, not lines containing the path. The list is not
    // emptied during a test, so the counts add up from its start.
    size_t MissingLines(const std::string& path) const {
        return static_cast<size_t>(
            std::count(_errors.begin(), _errors.end(), "Failed to load resource from path: " + path));
    }

    std::filesystem::path _root;
    std::vector<std::string> _errors;
    KorvResourceManager _resources;
};

// Each manager: where a name and a sub-folder lead, and a file of its kind to put there.
struct ManagerCase {
    const char* manager;
    // Arguments are the managers' owner, the name and the sub-folder. The managers return
    // different asset types, so a case keeps only whether something came back.
    std::function<bool(KorvResourceManager&, const std::string&, const std::string&)> get;
    std::function<bool(KorvResourceManager&, const std::string&)> getShortcut;
    std::function<std::string(KorvResourceManager&, const std::string&, const std::string&)> fullPath;
    const char* prefix;
    const char* extension;
    const char* content;
};

// M is deduced from the member function that returns the manager. The lambdas hide that type
// behind std::function, which lets managers of unrelated types share one table.
template <class M>
ManagerCase Case(const char* name, M& (KorvResourceManager::*manager)(),
                 std::function<bool(KorvResourceManager&, const std::string&)> shortcut, const char* prefix,
                 const char* extension, const char* content) {
    return {name,
            [manager](KorvResourceManager& r, const std::string& n, const std::string& p) {
                return (r.*manager)().Get(n, p) != nullptr;
            },
            std::move(shortcut),
            [manager](KorvResourceManager& r, const std::string& n, const std::string& p) {
                return (r.*manager)().FullPath(n, p);
            },
            prefix,
            extension,
            content};
}

// The prefixes differ from case to case, although two of them lie inside "Prefabs/". Cases run on
// one fixture and one root, and distinct prefixes keep their files and their error counts apart.
std::vector<ManagerCase> Managers() {
    using R = KorvResourceManager;
    return {
        Case(
            "audio", &R::AudioResources,
            [](R& r, const std::string& n) { return r.GetAudioClip(n) != nullptr; }, "Audio/", ".wav",
            "RIFF"),
        Case(
            "sprite", &R::SpriteResources,
            [](R& r, const std::string& n) { return r.GetSprite(n) != nullptr; }, "Images/", ".svg", kSvg),
        Case(
            "texture", &R::TextureResources,
            [](R& r, const std::string& n) { return r.GetTexture2D(n) != nullptr; }, "Textures/", ".svg",
            kSvg),
        Case(
            "panel", &R::UIPanelTemplates,
            [](R& r, const std::string& n) { return r.GetUIPanel(n) != nullptr; }, "Prefabs/", ".json",
            kTemplate),
        Case(
            "ui", &R::UITemplates, [](R& r, const std::string& n) { return r.GetUI(n) != nullptr; },
            "Prefabs/UI/", ".json", kTemplate),
        Case(
            "entity", &R::EntityTemplates,
            [](R& r, const std::string& n) { return r.GetEntity(n) != nullptr; }, "Prefabs/Entity/", ".json",
            kTemplate),
    };
}

} // namespace

// For the "ui" case the files are Prefabs/UI/Icons/Star.json and Prefabs/UI/Plain.json. "Star" is
// then found only with the sub-folder "Icons", and "Plain" through the shortcut, which takes no
// sub-folder.
TEST_F(ResourceManagerTest, EveryManagerPutsItsFolderAndTheSubFolderBeforeTheName) {
    for (const ManagerCase& c : Managers()) {
        SCOPED_TRACE(c.manager);
        EXPECT_EQ(c.fullPath(_resources, "Star", ""), std::string(c.prefix) + "Star");
        EXPECT_EQ(c.fullPath(_resources, "Star", "Icons"), std::string(c.prefix) + "Icons/Star");

        Write(std::string(c.prefix) + "Icons/Star" + c.extension, c.content);
        Write(std::string(c.prefix) + "Plain" + c.extension, c.content);
        EXPECT_FALSE(c.get(_resources, "Star", "")) << "the name alone is not inside the sub-folder";
        EXPECT_TRUE(c.get(_resources, "Star", "Icons"));
        EXPECT_TRUE(c.getShortcut(_resources, "Plain"));
        EXPECT_FALSE(c.getShortcut(_resources, "Star"));
        // Two requests failed on this path: Get without the sub-folder and the shortcut. The
        // successful requests log no such line.
        EXPECT_EQ(MissingLines(std::string(c.prefix) + "Star"), 2u);
    }
}

TEST_F(ResourceManagerTest, RepeatedRequestsComeFromTheCacheUntilReleased) {
    Write("Textures/Bg.svg", kSvg);
    Texture2DResourceManager& textures = _resources.TextureResources();
    const auto first = textures.Get("Bg");
    ASSERT_NE(first, nullptr);
    Remove("Textures/Bg.svg"); // a second load would now fail
    // The file is gone, so getting the same pointer again can only come from the cache.
    EXPECT_EQ(textures.Get("Bg"), first);
    EXPECT_TRUE(textures.IsCached("Textures/Bg"));

    textures.ReleaseResource("Bg");
    EXPECT_FALSE(textures.IsCached("Textures/Bg"));
    EXPECT_EQ(textures.Get("Bg"), nullptr) << "after the release the next Get reads the disk again";
    // Only the request after the release failed; the one answered from the cache logged nothing.
    EXPECT_EQ(MissingLines("Textures/Bg"), 1u);

    Write("Textures/Bg.svg", kSvg);
    const auto reloaded = textures.Get("Bg");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, first);
    EXPECT_EQ(textures.Get("Bg"), reloaded);
}

TEST_F(ResourceManagerTest, ReleaseAndClearLetAssetsLeaveMemory) {
    Write("Prefabs/A.json", kTemplate);
    Write("Prefabs/B.json", kTemplate);
    Write("Images/Sub/Icon.svg", kSvg);
    UIPanelTemplateResourceManager& panels = _resources.UIPanelTemplates();
    SpriteResourceManager& sprites = _resources.SpriteResources();

    // Weak pointers leave the cache as the only owner once the statement ends. A shared pointer
    // kept here would hold the asset in memory and the expiry checks below would fail.
    std::weak_ptr<const Engine::Template> a = panels.Get("A");
    std::weak_ptr<const Engine::Template> b = panels.Get("B");
    std::weak_ptr<Engine::Sprite> icon = sprites.Get("Icon", "Sub");
    ASSERT_FALSE(a.expired());
    ASSERT_FALSE(b.expired());
    ASSERT_FALSE(icon.expired()) << "the cache holds what it loaded";

    // The release needs the same name and sub-folder as the request, since both are part of the
    // cached path.
    sprites.ReleaseResource("Icon", "Sub");
    EXPECT_TRUE(icon.expired());
    sprites.ReleaseResource("Icon", "Sub"); // nothing cached: nothing happens

    panels.Clear();
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(panels.CachedCount(), 0u);
    // Clear empties the manager but leaves it usable. The name "Item" comes from the JSON content,
    // not from the file name "A".
    const auto again = panels.Get("A");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Item");
}

// A failure must not be remembered: otherwise the file written later would stay invisible, and the
// repeated requests would not each leave a line in the log.
TEST_F(ResourceManagerTest, MissingAssetLogsOnEveryRequestAndIsNeverCached) {
    AudioResourceManager& audio = _resources.AudioResources();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.Get("Click", "Ui"), nullptr);
    }
    EXPECT_EQ(MissingLines("Audio/Ui/Click"), 3u);
    EXPECT_EQ(audio.CachedCount(), 0u);

    Write("Audio/Ui/Click.wav", "RIFF");
    EXPECT_NE(audio.Get("Click", "Ui"), nullptr) << "a later request finds it once it is there";
    // Still the three lines from the loop, because the request that succeeded adds none.
    EXPECT_EQ(MissingLines("Audio/Ui/Click"), 3u);
}

TEST_F(ResourceManagerTest, NamesThatLeaveTheResourceFolderAreRefused) {
    Write("Secret.json", kTemplate); // beside Prefabs/, not inside it
    EXPECT_EQ(_resources.GetUIPanel("../Secret"), nullptr);
    // A refusal looks like a missing asset to the caller: null and one error line. The line shows
    // the path as it was joined, with the ".." still in it.
    EXPECT_EQ(MissingLines("Prefabs/../Secret"), 1u);
}

} // namespace ResourceManagerTests
