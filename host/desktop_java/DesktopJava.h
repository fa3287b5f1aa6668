// host/desktop_java/DesktopJava.h: the desktop's own Java side: advertisement
// boxes, a sandbox store, analytics to a file, the exit prompt.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class JavaRegistry;
class LayerColor;
class Node;
}  // namespace engine

/// How the sandbox store answers a purchase (--sandbox-purchases approve|decline).
enum class SandboxPurchases {
    Ask,      ///< a Buy/Cancel box when a window exists; approved without one
    Approve,  ///< every purchase succeeds without asking
    Decline,  ///< every purchase is cancelled without asking
};

/// "approve" or "decline" (the values of --sandbox-purchases); nullopt for anything else.
std::optional<SandboxPurchases> parseSandboxPurchases(const std::string& text);

struct DesktopJavaOptions {
    /// Whether message boxes may ask the player (when a window exists). Off for headless and scripted runs,
    /// where nobody answers: purchases then follow `purchases` (Ask approves), the exit prompt
    /// `quitOnExitAlert`.
    bool askPlayer = true;
    SandboxPurchases purchases = SandboxPurchases::Ask;
    /// The answer to "Quit Roomvista?" when it cannot be asked.
    bool quitOnExitAlert = false;
    /// What AppActivity.isUseIab() answers.
    bool useIab = true;
    /// How a yes to the exit prompt quits; empty: engine::Director::end(), which stops the host's loop.
    std::function<void()> quit;
};

/// Installs the desktop Java side as the engine's Java backend, replacing any other: every static method the
/// game calls (AppActivity, AdsController, CPController, with the game's signatures) is registered. Main
/// thread.
/// The analytics file is found through the FileSystem's writable path when each line is written, so this may
/// run before the host sets that path.
void installDesktopJava(const DesktopJavaOptions& options);
/// Waits for purchases in flight, takes the advertisement boxes off the scene and leaves an empty Java side. The
/// host calls it before it ends the director and exits.
void uninstallDesktopJava();

/// What the desktop Java side does behind each Java method:
/// - showBanner / hideBanner: a strip labelled "Ad banner" along the bottom of the running scene;
///   showInterstitial and delayShowInterstitial (after the delay, in game time): a centred panel labelled
///   "Interstitial ad" that goes after kInterstitialSeconds of game time. Neither shows once the player has
///   bought the removal of advertisements (what AdsController.isNoAds() answers the Java side). Both are
///   drawn above the game and take no touches; they follow the running scene from frame to frame.
/// - buyProduct: the sandbox store decides (see SandboxPurchases); an approved purchase is completed from a
///   worker thread through GGBridge::buySuccess, the code path of the JNI entry
///   Java_org_lumenforge_cpp_AppActivity_onNativePayFinish. A cancelled one is never completed.
/// - sendLevelLog, sendUmengPayInfo, sendUmengPlayerLevel, sendUmengLogEvent: one JSON line each, appended to
///   kAnalyticsFile in the writable folder.
/// - exitAlert: asks "Quit Roomvista?" (Yes/No box with a window, else the configured answer); yes quits.
/// - the store page, rating, sharing, messages, native and big banners, reward videos: a log line.
class DesktopJava {
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr const char* kExitQuestion = "Quit Roomvista?";
    /// Node names of the advertisement boxes (for scripts and tests).
    static constexpr const char* kOverlayName = "desktop_ads";
    static constexpr const char* kBannerName = "desktop_ad_banner";
    static constexpr const char* kInterstitialName = "desktop_ad_interstitial";

    /// The installed desktop Java side, or nullptr.
    static DesktopJava* installed();

    bool isBannerShown() const { return _bannerShown; }
    bool isInterstitialShown() const { return _interstitialSecondsLeft > 0; }
    /// The overlay node holding the advertisement boxes (nullptr until one was shown).
    engine::Node* overlay() const { return _overlay.get(); }
    /// The analytics file, in the writable folder.
    static std::string analyticsPath();

    /// Waits for the purchase threads started so far; their completions are then queued for the main thread.
    void joinPurchases();

    explicit DesktopJava(const DesktopJavaOptions& options);
    ~DesktopJava();
    DesktopJava(const DesktopJava&) = delete;
    DesktopJava& operator=(const DesktopJava&) = delete;

    /// Registers every method on `registry`; the methods do nothing once `self` is gone.
    static void registerMethods(engine::JavaRegistry& registry, const std::weak_ptr<DesktopJava>& self);

private:
    class Registrar;
    static void registerAppActivity(Registrar& registrar);
    static void registerAdsController(Registrar& registrar);
    static void registerCPController(Registrar& registrar);

    // Java methods with behaviour (the others only log).
    void buyProduct(const std::string& productId);
    void exitAlert();
    void setBannerShown(bool shown);
    void showInterstitial();
    void showInterstitialAfter(float delaySeconds);
    /// Appends one analytics line (a JSON object in text).
    void writeAnalytics(const std::string& line) const;

    /// Per frame: the interstitial's timers, and the overlay kept on the running scene.
    void update(float dt);
    void makeOverlay();
    void placeOverlay();
    bool isNoAds() const;
    /// The player's answer in a box over the window; nullopt when there is no window to ask over.
    std::optional<bool> askYesNo(const std::string& title, const std::string& text, const char* yes,
                                 const char* no) const;

    DesktopJavaOptions _options;
    bool _bannerShown = false;
    float _interstitialDelay = -1;       // seconds until a requested interstitial shows; < 0: none requested
    float _interstitialSecondsLeft = 0;  // > 0 while one shows
    engine::RefPtr<engine::Node> _overlay;
    engine::LayerColor* _banner = nullptr;  // children of the overlay
    engine::LayerColor* _interstitial = nullptr;
    std::vector<std::thread> _purchases;
};
