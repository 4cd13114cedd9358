/*
 * Covers the audio ad and the promotion adverts, both through recorded Java objects and through
 * the standalone implementations that need no platform. The platform set in AdsPlatform decides
 * which implementation a facade gets, so tests that want another one install it before they use
 * the facade. Audio and PromoAd events are static, as is the audio ad's isShowing flag, and
 * subscribers see that flag already updated. Events from Java listeners and from PromoAd are
 * checked after Frame(), while the standalone promotion object answers inside the call.
 */
#include "AdsTestSupport.h"
#include "sdk/ads/KorvPromoAd.h"
#include "sdk/ads/standalone/StandaloneAudioAd.h"
#include "sdk/ads/standalone/StandalonePromoAds.h"

#include <thread>

namespace AdsTest::AudioAndPromoTests {

using KorvSDK::KorvAudioAd;
using KorvSDK::PromoAd;

namespace {

// The object, its static lookup and its methods are all registered under this one name, so they
// have to agree on it.
const std::string kAudio = "com.korvmobi.korvmobiveltoplugin.KorvAudioAd";

class AudioAndPromoTest : public AndroidAdsFixture {
protected:
    // The base set-up comes first because the definitions below need its runtime. The four methods
    // in the loop are merely recorded, while isAvailable also gives an answer.
    void SetUp() override {
        AndroidAdsFixture::SetUp();
        audio = runtime->CreateObject(kAudio);
        runtime->DefineStatic(kAudio, "getInstance", RecordingJavaRuntime::Returns(audio));
        for (const char* method : {"startFetch", "show", "pause", "resume"}) {
            runtime->DefineMethod(kAudio, method);
        }
        // The lambda reads the member at the time of the call, so a test can change the answer
        // halfway through by assigning to available.
        runtime->DefineMethod(kAudio, "isAvailable",
                              [this](const JavaCall&) { return JavaValue(available); });
        runtime->DefineStatic("com.korvmobi.korvmobiveltoplugin.TritonConfigManager", "setConfig");
    }
    Engine::Android::JavaObjectRef audio;
    bool available = true;
};

// Standalone promotion with a recorded click, for the on-screen advert's state machine.
void UseStandalonePromo(std::vector<std::string>& opened) {
    // Starts from a copy of the current platform and replaces the promo factory alone, so the
    // other ad kinds keep their implementation.
    KorvSDK::AdsPlatform platform = KorvSDK::AdsPlatform::Current();
    // Both lambdas hold a reference to the caller's vector, which therefore has to outlive the
    // adverts made here.
    platform.promo = [&opened] {
        return std::make_shared<KorvSDK::Standalone::StandalonePromoAds>(
            "file:///sample.mp4", "http://127.0.0.1/promo",
            [&opened](const std::string& url) { opened.push_back(url); });
    };
    KorvSDK::AdsPlatform::Set(platform);
}

} // namespace

TEST_F(AudioAndPromoTest, AudioShowChecksAvailabilityAndEventsArriveOnTheMainThread) {
    KorvAudioAd& ad = KorvAudioAd::GetInstance();
    EXPECT_EQ(&ad, &KorvAudioAd::GetInstance());
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    // Works without a lock because the events are raised inside Frame() on the test's own thread,
    // which the loop at the end confirms.
    auto note = [&](std::string what) {
        seen.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    KorvAudioAd::OnFetchSuccess.Subscribe([&] { note("fetched"); });
    KorvAudioAd::OnImpression.Subscribe(
        [&] { note("impression " + std::to_string(KorvAudioAd::isShowing)); });
    KorvAudioAd::OnError.Subscribe([&](int code, std::string) {
        note("error " + std::to_string(code) + " " + std::to_string(KorvAudioAd::isShowing));
    });
    KorvAudioAd::OnClose.Subscribe([&] { note("close " + std::to_string(KorvAudioAd::isShowing)); });

    // Show queries isAvailable before it goes to Java, so with false no show call may be recorded.
    available = false;
    ad.Show("au-1");
    EXPECT_TRUE(runtime->CallsTo("show").empty()) << "unavailable: the platform is not asked to show";

    available = true;
    ad.StartFetch("au-1");
    ad.Show("au-1");
    // The listener is argument 1 in both calls. Fetching and showing use separate listeners, so
    // each is taken from its own call.
    auto fetch = runtime->ProxyArgOfLast("startFetch", 1);
    auto show = runtime->ProxyArgOfLast("show", 1);
    ASSERT_TRUE(fetch && show);
    EXPECT_EQ(show->InterfaceName(), "com.korvmobi.korvmobiveltoplugin.KorvAudioShowListener");
    RecordingJavaRuntime::InvokeOnOtherThread(fetch, "startSuccess");
    RecordingJavaRuntime::InvokeOnOtherThread(show, "onImpression");
    // Code -1 leaves the ad showing ("error -1 1"), whereas 2006 ends it ("error 2006 0"). The
    // impression that follows sets the flag to 1 again, so that the 0 seen at close is a real
    // change and not left over from the error.
    RecordingJavaRuntime::InvokeOnOtherThread(show, "onError", {std::int32_t{-1}, "soft"});
    RecordingJavaRuntime::InvokeOnOtherThread(show, "onError", {std::int32_t{2006}, "hard"});
    RecordingJavaRuntime::InvokeOnOtherThread(show, "onImpression");
    RecordingJavaRuntime::InvokeOnOtherThread(show, "onClose");
    EXPECT_TRUE(seen.empty());
    // Six callbacks are waiting at this point, and one frame delivers them in the order they were
    // fired.
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"fetched", "impression 1", "error -1 1", "error 2006 0",
                                              "impression 1", "close 0"}));
    for (auto id : threads) {
        EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_F(AudioAndPromoTest, AudioPassThroughCallsAndTritonSettings) {
    KorvAudioAd& ad = KorvAudioAd::GetInstance();
    ad.Pause("au");
    ad.Resume("au");
    EXPECT_EQ(runtime->LastCallTo("pause")->args, JavaArgs{"au"});
    EXPECT_EQ(runtime->LastCallTo("resume")->args, JavaArgs{"au"});
    ad.SetTritonConfig("host.example", "station-1");
    // Without extras the third argument is still passed, as an empty value.
    EXPECT_EQ(runtime->LastCallTo("setConfig")->args, (JavaArgs{"host.example", "station-1", JavaValue()}));
    ad.SetTritonConfig("host.example", "station-1", KorvSDK::TritonExtra{{"b", "2"}, {"a", "1"}});
    // The extras become JSON text with sorted keys: b was given first, yet a leads the result.
    EXPECT_EQ(runtime->LastCallTo("setConfig")->args[2], JavaValue(R"({"a":"1","b":"2"})"));
}

TEST_F(AudioAndPromoTest, StandaloneAudioAnswersAtOnce) {
    KorvSDK::AdsPlatform::Set(KorvSDK::AdsPlatform::Default());
    KorvAudioAd& ad = KorvAudioAd::GetInstance();
    // Confirms that the ad picked up the platform set above before its behaviour is tested.
    ASSERT_TRUE(dynamic_cast<KorvSDK::Standalone::StandaloneAudioAd*>(ad.client().get()));
    int fetched = 0, impressions = 0;
    KorvAudioAd::OnFetchSuccess.Subscribe([&] { ++fetched; });
    KorvAudioAd::OnImpression.Subscribe([&] { ++impressions; });
    ad.StartFetch("x");
    ad.Show("x");
    // The counts are read after a frame, so the test holds whether the events come during the
    // calls or in that frame.
    Frame();
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(impressions, 1);
    EXPECT_TRUE(KorvAudioAd::isShowing);
}

TEST_F(AudioAndPromoTest, AndroidPromotionCallsTheCurrentAdvert) {
    const std::string promos = "com.korvmobi.korvmobiveltoplugin.KorvPromoAds";
    // Two Java objects are involved: the promotions instance that takes the calls, and the current
    // advert it returns from getPromoAd.
    auto java = runtime->CreateObject(promos);
    auto current = runtime->CreateObject("com.korvmobi.korvmobiveltoplugin.PromoAdvert");
    runtime->DefineStatic(promos, "getInstance", RecordingJavaRuntime::Returns(java));
    runtime->DefineMethod(promos, "loadPromoAds");
    runtime->DefineMethod(promos, "getPromoAd", RecordingJavaRuntime::Returns(current));
    runtime->DefineMethod(promos, "adInfo", RecordingJavaRuntime::Returns("{\"id\":1}"));
    runtime->DefineMethod(promos, "getAdName", RecordingJavaRuntime::Returns("Cats"));
    runtime->DefineMethod(promos, "adClick");

    auto ad = KorvSDK::KorvPromoAd::GetAd();
    std::vector<std::string> seen;
    ad->OnLoadSuccess.Subscribe([&] { seen.push_back("loaded"); });
    ad->OnLoadFailed.Subscribe(
        [&](int code, std::string) { seen.push_back("failed " + std::to_string(code)); });
    ad->OnAdCached.Subscribe([&](std::string id) { seen.push_back("cached " + id); });
    ad->Load("pr-1");
    auto listener = runtime->ProxyArgOfLast("loadPromoAds", 1);
    ASSERT_TRUE(listener);
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "loadSuccess");
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "adsCached");
    RecordingJavaRuntime::InvokeOnOtherThread(listener, "failed", {std::int32_t{1001}, "net"});
    ad->CacheCurAd("pr-1");
    EXPECT_TRUE(seen.empty());
    Frame();
    // There is exactly one cached entry, and it comes after the failure although adsCached was
    // fired before it. It carries the placement given to CacheCurAd.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "failed 1001", "cached pr-1"}));
    EXPECT_EQ(ad->Title("pr-1"), "Cats");
    ad->Click("pr-1");
    // Callers name a placement, but Java receives the advert object that getPromoAd returned; the
    // title lookup works the same way.
    EXPECT_EQ(runtime->LastCallTo("adClick")->args, JavaArgs{current});
    EXPECT_EQ(runtime->LastCallTo("getAdName")->args, JavaArgs{current});
}

TEST_F(AudioAndPromoTest, PromoAdShowsOnlyItsOwnPlacementOnceAtATime) {
    std::vector<std::string> opened;
    UseStandalonePromo(opened);
    std::vector<std::string> seen;
    PromoAd::OnLoadSuccess.Subscribe([&](std::string id) { seen.push_back("loaded " + id); });
    PromoAd::OnAdFetched.Subscribe([&](std::string id) { seen.push_back("fetched " + id); });
    PromoAd::OnShow.Subscribe([&](std::string id) { seen.push_back("show " + id); });
    PromoAd::ShowFailed.Subscribe(
        [&](std::string id, std::string why) { seen.push_back("refused " + id + " " + why); });

    EXPECT_FALSE(PromoAd::IsAvailable("pr-1")) << "before Init";
    PromoAd::Init("pr-1");
    PromoAd::Init("pr-2"); // no effect, whatever the placement
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded pr-1"}));
    EXPECT_TRUE(PromoAd::IsAvailable("pr-1"));
    EXPECT_FALSE(PromoAd::IsAvailable("pr-2"));

    // Emptied between steps so that each comparison covers just the events since the last one.
    seen.clear();
    PromoAd::Show("other");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"fetched other"})) << "another placement is fetched, not shown";
    EXPECT_FALSE(PromoAd::isShow());

    seen.clear();
    PromoAd::Show("pr-1");
    Frame();
    // A second Show while the first is still up reports the fetch again and then refuses with "Is
    // showing.", so subscribers get a fetched event even for a refused request.
    PromoAd::Show("pr-1");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"fetched pr-1", "show pr-1", "fetched pr-1",
                                              "refused pr-1 Is showing."}));

    // Hiding ends the showing state but not the loaded one, so the next Show succeeds without
    // another Init.
    PromoAd::Hide();
    EXPECT_FALSE(PromoAd::isShow());
    seen.clear();
    PromoAd::Show("pr-1");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"fetched pr-1", "show pr-1"}));
}

TEST_F(AudioAndPromoTest, PromoAdRefusesAnUnavailableAdvert) {
    KorvSDK::AdsPlatform platform = KorvSDK::AdsPlatform::Current();
    // An advert that never finishes loading.
    class Unloaded : public KorvSDK::Standalone::StandalonePromoAds {
    public:
        Unloaded() : StandalonePromoAds("v", "c", [](const std::string&) {}) {}
        // Reports failure at once and does not call the base Load, so the advert stays unavailable
        // and Show has to refuse it.
        void Load(const std::string&, LoadSuccess, LoadFailure failure) override { failure(2002, "none"); }
    };
    platform.promo = [] { return std::make_shared<Unloaded>(); };
    KorvSDK::AdsPlatform::Set(platform);
    std::vector<std::string> seen;
    PromoAd::OnLoadFailed.Subscribe([&](std::string id, int code, std::string msg) {
        seen.push_back("failed " + id + " " + std::to_string(code) + " " + msg);
    });
    PromoAd::ShowFailed.Subscribe(
        [&](std::string id, std::string why) { seen.push_back("refused " + id + " " + why); });
    // Nothing is expected until the frame: the failed load and the refused show are then reported
    // in the order of the calls.
    PromoAd::Init("pr-1");
    PromoAd::Show("pr-1");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"failed pr-1 2002 none", "refused pr-1 Not Available."}));
}

TEST_F(AudioAndPromoTest, StandalonePromotionAnswersItsTestAdvert) {
    std::vector<std::string> opened;
    // Used directly, with neither facade nor platform, so the results below are checked without
    // running a frame.
    KorvSDK::Standalone::StandalonePromoAds promo("file:///sample.mp4", "http://127.0.0.1/promo",
                                                  [&](const std::string& url) { opened.push_back(url); });
    std::vector<std::pair<std::string, std::string>> fetched;
    promo.OnAdFetched.Subscribe([&](std::string info, std::string id) { fetched.emplace_back(info, id); });
    EXPECT_FALSE(promo.IsAvailable("p"));
    bool loaded = false;
    // No failure handler is given, since this load takes the success path.
    promo.Load(
        "p", [&] { loaded = true; }, nullptr);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(promo.IsAvailable("p"));
    promo.CacheCurAd("p");
    // The advert's info comes first in the pair and the placement second.
    EXPECT_EQ(fetched, (std::vector<std::pair<std::string, std::string>>{{"Standalone Test ad", "p"}}));
    EXPECT_EQ(promo.Title("p"), "Test ad");
    EXPECT_EQ(promo.Info("p"), "Standalone Test ad");
    EXPECT_EQ(promo.VideoUrl("p"), "file:///sample.mp4");
    // Clicking passes the second constructor argument to the opener, which records it here instead
    // of opening a page.
    promo.Click("p");
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/promo"});
}

} // namespace AdsTest::AudioAndPromoTests
