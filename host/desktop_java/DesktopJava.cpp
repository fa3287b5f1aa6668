// host/desktop_java/DesktopJava.cpp: the desktop's Java side: methods registered by class, name and
// signature.
#include "host/desktop_java/DesktopJava.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdlib>
#include <fstream>

#include "app/services/GGBridge.h"
#include "app/services/GameData.h"
#include "engine/assets/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/java/Java.h"
#include "engine/java/JavaRegistry.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#ifdef ROOMVISTA_DESKTOP_JAVA_SDL
#include <SDL.h>

#include "engine/backend/sdl/SdlWindowView.h"
#endif

using engine::JavaValue;
using Args = std::vector<JavaValue>;

namespace {
// Answers the game's Java calls on the desktop. installDesktopJava makes one shared object, fills
// a registry with handlers that hold it weakly, and makes that registry the Java backend. The
// handlers write analytics lines, ask about purchases and quitting, show advertisement boxes, or
// just log. The boxes hang from one overlay node, which a scheduled update keeps in the running
// scene while two timers decide when the interstitial appears and goes. An approved purchase
// reports back from a thread, which is joined before the next one starts and before the object is
// destroyed.
constexpr const char* kTag = "desktop-java";
// The banner box sits in the screen's lower left corner, clear of the boards (which use the middle
// of the screen from top to bottom) and of the level screen's panels.
constexpr float kBannerWidth = 260;
constexpr float kBannerHeight = 40;
constexpr float kBannerMargin = 12;
// A design size of 1000 x 500 would give a 600 x 300 box, placed at (200, 100) by makeOverlay.
constexpr float kInterstitialShare = 0.6f;  // of the design width and height
constexpr int kOverlayZOrder = 100000;
constexpr float kOverlayGlobalZ = 1e6f;  // above nodes drawn at a global z of their own
constexpr const char* kTextSignature = "(Ljava/lang/String;)V";
constexpr const char* kFontFile = "fonts/default.ttf";
constexpr float kFontSizePoints = 28;

/// A centred caption on an advertisement box.
void addCaption(engine::Node* panel, const char* text) {
    // When no label can be made from the font file the box simply stays without a caption.
    if (engine::Label* label = engine::Label::createWithTTF(text, kFontFile, kFontSizePoints)) {
        // The panel's dark, translucent colour is its own: the caption stays white and opaque.
        panel->setCascadeColorEnabled(false);
        panel->setCascadeOpacityEnabled(false);
        const engine::Size size = panel->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        panel->addChild(label);
    }
}

// The one owner of the installed object. It is returned by reference because install and uninstall
// assign and reset through it; an empty pointer means nothing is installed.
std::shared_ptr<DesktopJava>& holder() {
    static std::shared_ptr<DesktopJava> installed;
    return installed;
}

/// A float as its shortest decimal form, as a double (0.99f is written 0.99, not 0.9900000095).
double shortestDouble(float value) {
    // to_chars writes no terminator, so one byte of the buffer is held back for it. Without a
    // format it gives the fewest digits that read back as the same float, and strtod then turns
    // those digits into the nearest double.
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    return std::strtod(text, nullptr);
}

/// One analytics line: {"event": name, ...}.
class JsonLine {
public:
    // The constructor opens the object and finish() closes it, so a line is built by one chain of
    // calls ending in a single finish(). The chain for level 3, kind 1 gives
    // {"event":"sendLevelLog","level":3,"kind":1}.
    explicit JsonLine(const char* event) : _writer(_buffer) {
        _writer.StartObject();
        text("event", event);
    }
    JsonLine& integer(const char* key, int value) {
        _writer.Key(key);
        _writer.Int(value);
        return *this;
    }
    JsonLine& real(const char* key, float value) {
        _writer.Key(key);
        _writer.Double(shortestDouble(value));
        return *this;
    }
    JsonLine& text(const char* key, const std::string& value) {
        _writer.Key(key);
        _writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    std::string finish() {
        _writer.EndObject();
        return _buffer.GetString();
    }

private:
    // The buffer must stay declared before the writer, which is constructed with a reference to
    // it.
    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer;
};

// Lists arguments for the log, with strings in quotes: 3, true and "a" become 3, true, "a". Even
// an empty string adds its two quotes, so the text is empty only before the first argument and the
// separator test holds.
std::string argumentsText(const Args& args) {
    std::string text;
    for (const JavaValue& value : args) {
        text += text.empty() ? "" : ", ";
        if (const int* n = std::get_if<int>(&value))
            text += std::to_string(*n);
        else if (const bool* b = std::get_if<bool>(&value))
            text += *b ? "true" : "false";
        else if (const float* x = std::get_if<float>(&value))
            text += std::to_string(*x);
        else
            text += "\"" + std::get<std::string>(value) + "\"";
    }
    return text;
}

/// The default a method of this signature gives when the desktop Java side is gone.
JavaValue defaultFor(const std::string& signature) {
    // The end of a signature is its return type: "()Z" gives false and "()Ljava/lang/String;" an
    // empty string. Everything else, "(II)V" included, gives the integer 0.
    if (signature.back() == 'Z') return false;
    if (signature.back() == ';') return std::string();
    return 0;
}
}  // namespace

// The match is exact and case-sensitive. Only the two unattended modes have a word; other text,
// "ask" included, gives nullopt.
std::optional<SandboxPurchases> parseSandboxPurchases(const std::string& text) {
    if (text == "approve") return SandboxPurchases::Approve;
    if (text == "decline") return SandboxPurchases::Decline;
    return std::nullopt;
}

void installDesktopJava(const DesktopJavaOptions& options) {
    // The scheduler is made first, so it outlives the desktop Java side even when nothing uninstalls it before exit.
    engine::Scheduler::instance();
    // An earlier installation goes first, so its purchase threads are joined and its boxes leave
    // the scene before the new object exists.
    uninstallDesktopJava();
    holder() = std::make_shared<DesktopJava>(options);
    auto registry = std::make_unique<engine::JavaRegistry>();
    DesktopJava::registerMethods(*registry, holder());
    engine::Java::setBackend(std::move(registry));
}

// The backend is taken away before the object is released, so no new call is routed to an object
// being destroyed. Calling this with nothing installed does nothing.
void uninstallDesktopJava() {
    if (!holder()) return;
    engine::Java::setBackend(nullptr);
    holder().reset();
}

// Gives nullptr when nothing is installed. The pointer does not keep the object alive, so it must
// not be held across an uninstall.
DesktopJava* DesktopJava::installed() {
    return holder().get();
}

// The two parts are joined as they are, so the writable path has to end with its own separator.
std::string DesktopJava::analyticsPath() {
    return engine::FileSystem::instance().writablePath() + kAnalyticsFile;
}

// --- the methods -----------------------------------------------------------------------------------------

/// Registers methods that run on the live desktop Java side (and give their kind's default once it is gone).
class DesktopJava::Registrar {
public:
    using Body = std::function<JavaValue(DesktopJava&, const Args&)>;

    Registrar(engine::JavaRegistry& registry, std::weak_ptr<DesktopJava> self)
        : _registry(registry), _self(std::move(self)) {}

    void add(const char* className, const char* method, const std::string& signature, Body body) {
        // The handler outlives the registrar, so it takes copies of all it needs. Its weak pointer
        // keeps the registry from prolonging the object's life, while the locked one holds the
        // object until the call has returned, even if it is uninstalled meanwhile.
        _registry.add(className, method, signature, [self = _self, body, signature](const Args& args) {
            std::shared_ptr<DesktopJava> java = self.lock();
            return java ? body(*java, args) : defaultFor(signature);
        });
    }
    void addVoid(const char* className, const char* method, const std::string& signature,
                 std::function<void(DesktopJava&, const Args&)> body) {
        // A void method still has to yield a JavaValue; the integer 0 is also what defaultFor
        // gives for a signature ending in V.
        add(className, method, signature, [body](DesktopJava& java, const Args& args) {
            body(java, args);
            return JavaValue(0);
        });
    }
    /// A method the desktop has nothing behind: it logs its call and gives `answer`.
    void logOnly(const char* className, const char* method, const std::string& signature,
                 JavaValue answer = 0) {
        std::string owner = className;
        // Keeps what follows the last slash, so "a/b/C" and "run" are logged as "C.run". Without a
        // slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        std::string name = owner.substr(owner.rfind('/') + 1) + "." + method;
        add(className, method, signature, [name, answer](DesktopJava&, const Args& args) {
            engine::Log::info(kTag, "%s(%s)", name.c_str(), argumentsText(args).c_str());
            return answer;
        });
    }

private:
    engine::JavaRegistry& _registry;
    std::weak_ptr<DesktopJava> _self;
};

// The registrar lives only for this call; the handlers it adds carry their own copies of the weak
// pointer.
void DesktopJava::registerMethods(engine::JavaRegistry& registry, const std::weak_ptr<DesktopJava>& self) {
    Registrar registrar(registry, self);
    registerAppActivity(registrar);
    registerAdsController(registrar);
    registerCPController(registrar);
}

/// Analytics, purchases, messages.
void DesktopJava::registerAppActivity(Registrar& r) {
    const char* owner = JavaClasses::kAppActivity;
    r.addVoid(owner, "sendLevelLog", "(II)V", [](DesktopJava& java, const Args& a) {
        java.writeAnalytics(JsonLine("sendLevelLog")
                                .integer("level", std::get<int>(a[0]))
                                .integer("kind", std::get<int>(a[1]))
                                .finish());
    });
    r.addVoid(owner, "sendUmengPayInfo", "(FF)V", [](DesktopJava& java, const Args& a) {
        java.writeAnalytics(JsonLine("sendUmengPayInfo")
                                .real("price", std::get<float>(a[0]))
                                .real("coins", std::get<float>(a[1]))
                                .finish());
    });
    r.addVoid(owner, "sendUmengPlayerLevel", "(I)V", [](DesktopJava& java, const Args& a) {
        java.writeAnalytics(JsonLine("sendUmengPlayerLevel").integer("level", std::get<int>(a[0])).finish());
    });
    r.addVoid(owner, "sendUmengLogEvent", "(Ljava/lang/String;Ljava/lang/String;)V",
              [](DesktopJava& java, const Args& a) {
                  java.writeAnalytics(JsonLine("sendUmengLogEvent")
                                          .text("id", std::get<std::string>(a[0]))
                                          .text("label", std::get<std::string>(a[1]))
                                          .finish());
              });
    r.addVoid(owner, "buyProduct", kTextSignature,
              [](DesktopJava& java, const Args& a) { java.buyProduct(std::get<std::string>(a[0])); });
    r.add(owner, "isUseIab", "()Z",
          [](DesktopJava& java, const Args&) { return JavaValue(java._options.useIab); });
    r.logOnly(owner, "restartApp", "()V");
    r.logOnly(owner, "sendFeedback", "()V");
    r.logOnly(owner, "showMessage", kTextSignature);
}

/// The banner and interstitials are drawn; the other formats do not exist on the desktop.
void DesktopJava::registerAdsController(Registrar& r) {
    const char* owner = JavaClasses::kAdsController;
    r.addVoid(owner, "showBanner", "()V", [](DesktopJava& java, const Args&) { java.setBannerShown(true); });
    r.addVoid(owner, "hideBanner", "()V", [](DesktopJava& java, const Args&) { java.setBannerShown(false); });
    r.addVoid(owner, "showInterstitial", "()V",
              [](DesktopJava& java, const Args&) { java.showInterstitial(); });
    // Both overloads share one body, which reads only the delay in seconds; the int of the first
    // form is ignored.
    for (const char* signature : {"(FI)V", "(F)V"}) {
        r.addVoid(owner, "delayShowInterstitial", signature, [](DesktopJava& java, const Args& a) {
            java.showInterstitialAfter(std::get<float>(a[0]));
        });
    }
    // There is nothing to load on the desktop, so an interstitial counts as available until
    // advertisements are removed.
    r.add(owner, "hasInterstitial", "()Z",
          [](DesktopJava& java, const Args&) { return JavaValue(!java.isNoAds()); });
    // The answer is spelled out for methods returning Z because logOnly's own default is an int,
    // not a bool.
    r.logOnly(owner, "hasRewardVideoAds", "()Z", false);
    r.logOnly(owner, "showRewardVideoAds", "(I)V");
    r.logOnly(owner, "showRewardVideoAds", "(Ljava/lang/String;I)V");
    r.logOnly(owner, "showNativeAds", kTextSignature);
    r.logOnly(owner, "loadNewNativeAds", "()V");
    r.logOnly(owner, "hideNativeAds", "()V");
    r.logOnly(owner, "hasNativeAds", "()Z", false);
    r.logOnly(owner, "showBigBanner", kTextSignature);
    r.logOnly(owner, "loadNewBigBanner", "()V");
    r.logOnly(owner, "hideBigBanner", "()V");
    r.logOnly(owner, "hasBigBanner", "()Z", false);
    r.logOnly(owner, "isAdsBigBanner", "()Z", false);
}

/// The exit prompt; the store pages only log.
void DesktopJava::registerCPController(Registrar& r) {
    const char* owner = JavaClasses::kCPController;
    r.addVoid(owner, "exitAlert", "()V", [](DesktopJava& java, const Args&) { java.exitAlert(); });
    r.logOnly(owner, "rateApp", "()V");
    r.logOnly(owner, "showPopWindow", "()V");
    r.logOnly(owner, "openGooglePlayApp", kTextSignature);
    r.logOnly(owner, "shareThisApp", kTextSignature);
    r.logOnly(owner, "ApkVersion", "()Ljava/lang/String;", std::string("desktop"));
}

// --- purchases, exit prompt, analytics ---------------------------------------------------------------------

void DesktopJava::buyProduct(const std::string& productId) {
    // Approve and Decline settle the purchase here; only Ask goes on to the message box below.
    bool approved = _options.purchases != SandboxPurchases::Decline;
    if (_options.purchases == SandboxPurchases::Ask) {
        int pack = findCoinPack(productId);
        char question[160];
        // A negative index means the id is no coin pack, so the question shows the id itself
        // instead of coins and price. snprintf cuts a long id to fit the buffer.
        if (pack >= 0) {
            std::snprintf(question, sizeof question,
                          "Buy %d coins for $%.2f?\n(Sandbox store: nothing is charged.)",
                          g_CoinPacks[pack].coins, static_cast<double>(g_CoinPacks[pack].price));
        } else {
            std::snprintf(question, sizeof question, "Buy \"%s\"?\n(Sandbox store: nothing is charged.)",
                          productId.c_str());
        }
        // No answer, as in a run without a window, counts as a yes; pressing Cancel is an answer
        // and declines.
        approved = askYesNo("Roomvista sandbox store", question, "Buy", "Cancel").value_or(true);
    }
    engine::Log::info(kTag, "sandbox purchase of \"%s\" %s", productId.c_str(),
                      approved ? "approved" : "declined");
    if (!approved) return;  // a cancelled purchase is never reported back, as on a phone
    // Joining here leaves at most one purchase thread at a time. The new thread copies the product
    // id, since the caller's string may be gone before it runs.
    joinPurchases();        // the earlier ones are finished or about to be
    // The store reports from a thread of its own; the bridge moves the completion to the main thread.
    _purchases.emplace_back([productId] { GGBridge::buySuccess(productId); });
}

// Each thread must be joined before clear() destroys it: destroying a joinable std::thread
// terminates the program.
void DesktopJava::joinPurchases() {
    for (std::thread& purchase : _purchases) purchase.join();
    _purchases.clear();
}

void DesktopJava::exitAlert() {
    std::optional<bool> answer = askYesNo("Roomvista", kExitQuestion, "Yes", "No");
    // The configured choice applies only when the question could not be put to the player; a real
    // "No" always keeps the game running.
    bool quit = answer.value_or(_options.quitOnExitAlert);
    if (!answer)
        engine::Log::info(kTag, "\"%s\" answered %s without asking", kExitQuestion, quit ? "yes" : "no");
    if (!quit) return;
    if (_options.quit)
        _options.quit();
    else
        engine::Director::instance().end();
}

void DesktopJava::writeAnalytics(const std::string& line) const {
    const std::string path = analyticsPath();
    // The file is opened in append mode and closed again for each line, so earlier lines stay and
    // nothing waits in a buffer between calls.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    // The flush is checked too, because a buffered write may fail only when it reaches the file. A
    // file that did not open fails at the first test.
    if (!(file << line << '\n') || !file.flush()) {
        engine::Log::error(kTag, "analytics line not written to \"%s\"", path.c_str());
    }
}

std::optional<bool> DesktopJava::askYesNo(const std::string& title, const std::string& text, const char* yes,
                                          const char* no) const {
#ifdef ROOMVISTA_DESKTOP_JAVA_SDL
    auto* view = dynamic_cast<engine::SdlWindowView*>(engine::Director::instance().getWindowView());
    // nullopt means the player was not asked, which is different from a "no": each caller then
    // applies its own default.
    if (!_options.askPlayer || !view || !view->window()) return std::nullopt;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes},
    };
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION, view->window(), title.c_str(), text.c_str(), 2, buttons, nullptr};
    // Stays -1 unless a button is pressed, so a box closed in another way counts as "no". The ids
    // are the second fields above: 0 for no, 1 for yes.
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        engine::Log::warning(kTag, "message box not shown: %s", SDL_GetError());
        return std::nullopt;
    }
    return pressed == 1;
#else
    (void)title, (void)text, (void)yes, (void)no;
    return std::nullopt;
#endif
}

// --- advertisement boxes ---------------------------------------------------------------------------------

DesktopJava::DesktopJava(const DesktopJavaOptions& options) : _options(options) {
    // The object itself is the owner key, which the destructor uses to cancel the update.
    engine::Scheduler::instance().scheduleUpdate(this, [this](float dt) { update(dt); });
}

DesktopJava::~DesktopJava() {
    // The threads are joined before their vector is destroyed, and the update is cancelled so the
    // scheduler cannot call into a dead object. The overlay is detached last, or the scene would
    // go on showing it.
    joinPurchases();
    engine::Scheduler::instance().removeOwner(this);
    if (_overlay) _overlay->removeFromParent();
}

bool DesktopJava::isNoAds() const {
    return GameData::getInstance()->isNoAds();
}

void DesktopJava::setBannerShown(bool shown) {
    // With advertisements removed, a request to show turns into a hide, so a banner already on
    // screen disappears as well.
    if (shown && isNoAds()) {
        engine::Log::info(kTag, "banner not shown: advertisements were removed");
        shown = false;
    }
    _bannerShown = shown;
    // Only showing creates the boxes; a hide before the first show finds no banner and makes
    // nothing.
    if (shown) makeOverlay();
    if (_banner) _banner->setVisible(shown);
    placeOverlay();
}

void DesktopJava::showInterstitial() {
    if (isNoAds()) {
        engine::Log::info(kTag, "interstitial not shown: advertisements were removed");
        return;
    }
    makeOverlay();
    // Calling this while the box is up restarts the full time rather than adding to it.
    _interstitialSecondsLeft = kInterstitialSeconds;
    _interstitial->setVisible(true);
    placeOverlay();
}

// A positive delay replaces one still pending, so there is one waiting interstitial at most. Zero
// or less shows the box at once.
void DesktopJava::showInterstitialAfter(float delaySeconds) {
    if (delaySeconds > 0)
        _interstitialDelay = delaySeconds;
    else
        showInterstitial();
}

void DesktopJava::update(float dt) {
    // The visible time is counted before the delay below, so a box that appears in this update
    // does not lose this dt from its time.
    if (_interstitialSecondsLeft > 0) {
        _interstitialSecondsLeft -= dt;
        if (_interstitialSecondsLeft <= 0) {
            _interstitialSecondsLeft = 0;
            _interstitial->setVisible(false);
        }
    }
    // A negative delay means none is pending. With a delay of 1 and steps of 0.25 the box appears
    // in the fourth update.
    if (_interstitialDelay >= 0) {
        _interstitialDelay -= dt;
        if (_interstitialDelay <= 0) {
            // Must go below zero: a delay left at 0 would pass the test above and show the box
            // again on every update.
            _interstitialDelay = -1;
            showInterstitial();
        }
    }
    // Checked on each update, so the boxes follow a scene change without the scenes knowing about
    // them.
    placeOverlay();
}

void DesktopJava::makeOverlay() {
    // Made once, on first use, and kept; the sizes come from the design size at that moment.
    if (_overlay) return;
    const engine::Size design = engine::Scene::getDefaultSize();
    _overlay = engine::Node::create();
    _overlay->setName(kOverlayName);
    _overlay->setGlobalZOrder(kOverlayGlobalZ);

    _banner = engine::LayerColor::create(engine::Color4B(24, 24, 28, 210), kBannerWidth, kBannerHeight);
    // With this margin the banner covers x from 12 to 272 and y from 12 to 52.
    _banner->setPosition(kBannerMargin, kBannerMargin);
    _banner->setName(kBannerName);
    // Both boxes start hidden, so making the overlay for one does not show the other.
    _banner->setVisible(false);
    addCaption(_banner, "Ad banner");
    _overlay->addChild(_banner);

    const engine::Size panel(design.width * kInterstitialShare, design.height * kInterstitialShare);
    _interstitial = engine::LayerColor::create(engine::Color4B(20, 24, 56, 235), panel.width, panel.height);
    _interstitial->setName(kInterstitialName);
    _interstitial->setPosition((design.width - panel.width) / 2, (design.height - panel.height) / 2);
    _interstitial->setVisible(false);
    addCaption(_interstitial, "Interstitial ad");
    _overlay->addChild(_interstitial);
}

void DesktopJava::placeOverlay() {
    if (!_overlay) return;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // Leaves early on most frames. It also covers having neither a parent nor a running scene, as
    // both are then nullptr.
    if (_overlay->getParent() == scene) return;
    // Moves the node without cleanup, since it is about to be used again. If no scene is running
    // it stays detached until a later call finds one.
    _overlay->removeFromParentAndCleanup(false);
    if (scene) scene->addChild(_overlay.get(), kOverlayZOrder);
}
