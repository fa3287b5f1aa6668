// app/services/GGBridge.h: the bridge to the app's Java side: advertisements, purchases, analytics, store, exit
// prompt.
#pragma once

#include <string>

#include "app/services/crosspromo/BlockLink.h"
#include "framework/List.h"

/// Java classes whose static methods the bridge calls.
namespace JavaClasses {
inline constexpr const char* kAppActivity = "org/lumenforge/cpp/AppActivity";
inline constexpr const char* kAdsController = "org/lumenforge/cpp/AdsController";
inline constexpr const char* kCPController = "org/lumenforge/cpp/CPController";
}  // namespace JavaClasses

/// One coin pack sold by in-app purchase.
struct CoinPack {
    int coins = 0;
    float price = 0;          ///< US dollars
    bool removesAds = false;  ///< the pack also removes advertisements
    const char* productId = "";
};

inline constexpr int kCoinPackCount = 7;
/// The pack that also removes advertisements.
inline constexpr int kRemoveAdsPackIndex = 6;
/// The coin packs of the shop, in shop order; the purchase completion uses the same rows.
extern const CoinPack g_CoinPacks[kCoinPackCount];
/// Index of the pack with exactly this product id; -1 when there is none.
int findCoinPack(const std::string& productId);

// Calls into the Java side, one helper per signature (in the comments). A method the Java side does not
// have is skipped: nothing happens and a value-returning call gives 0, false or "". Main thread only.
void callStaticVoidMethod(const std::string& className, const std::string& method);         // ()V
int callStaticIntMethod(const std::string& className, const std::string& method);           // ()I
bool callStaticBoolMethodBoolean(const std::string& className, const std::string& method);  // ()Z
std::string callStaticStringMethod(const std::string& className,
                                   const std::string& method);  // ()Ljava/lang/String;
void callStaticVoidMethodWithString(const std::string& className, const std::string& method,
                                    const std::string& text);  // (Ljava/lang/String;)V
void callStaticVoidMethodWithStringAndInt(const std::string& className, const std::string& method,
                                          const std::string& text, int n);  // (Ljava/lang/String;I)V
void callStaticVoidMethodWithStringAndString(
    const std::string& className, const std::string& method, const std::string& a,
    const std::string& b);  // (Ljava/lang/String;Ljava/lang/String;)V
void callStaticVoidMethodWithInt(const std::string& className, const std::string& method, int n);      // (I)V
void callStaticVoidMethodWithFloat(const std::string& className, const std::string& method, float x);  // (F)V
void callStaticVoidMethodWithFloatInt(const std::string& className, const std::string& method, float x,
                                      int n);  // (FI)V
void callStaticVoidMethodWithFloatFloat(const std::string& className, const std::string& method, float x,
                                        float y);  // (FF)V
void callStaticVoidMethodWithIntAndInt(const std::string& className, const std::string& method, int a,
                                       int b);  // (II)V

/// What the bridge tells the open coin shop after a purchase was credited: only to show it (the coin flight, the
/// new total). The coin shop lives above the services, so it registers itself in GGBridge::coinShop.
class CoinShopListener {
public:
    /// Main thread; `packIndex` indexes g_CoinPacks.
    virtual void onPayFinish(int packIndex) = 0;

protected:
    ~CoinShopListener() = default;
};

/// All static. Every call into the Java side is made on the main thread; only buySuccess may be called from
/// another thread (the Java side reports purchases from its own).
class GGBridge {
public:
    /// The Java side's in-app-purchase switch, read at start-up by init.
    static bool useIap;
    /// The cross-promotion entries read from the server (see CrossPromotion).
    static pro::List<BlockLink>& BlockLinker;

    /// The coin shop opened last (BuyCoinDialog sets it when it is built and clears it when that shop goes),
    /// or none. Read and written on the main thread only: the purchase completion reads it there.
    static CoinShopListener* coinShop;

    // --- start-up, store page, exit ------------------------------------------------------------------
    /// useIap = AppActivity.isUseIab() (false when the method is missing).
    static void init();
    static void exitCP();   ///< the exit prompt: CPController.exitAlert()
    static void rateApp();  ///< CPController.rateApp()
    static void showPopWindow();
    static void openGooglePlayApp(const std::string& app);
    static void shareThisApp(const std::string& text);
    /// CPController.ApkVersion(); "" when the Java side has none.
    static std::string getVersion();
    static void restartApp();
    static void sendFeedback();
    static void showMessage(const std::string& text);

    // --- analytics -----------------------------------------------------------------------------------
    /// AppActivity.sendLevelLog(level, kind): kind 0 a level's start, 1 passed, 2 failed.
    static void sendUMEvent(int level, int kind);
    static void sendUmengPayInfo(float price, float coins);
    static void sendUMPlayerLevel(int level);
    static void sendUMLogEvent(const std::string& a, const std::string& b);

    // --- purchases -----------------------------------------------------------------------------------
    /// Asks the Java side to buy a coin pack; it reports the result through buySuccess.
    static void buyProduct(const std::string& productId);
    /// A purchase has finished. Any thread: it only posts the product id to the main thread, where the
    /// completion runs on the next frame: an unknown id is ignored; otherwise the pack's coins are credited
    /// once (and for the remove-ads pack advertisements are removed and the banner hidden), whether a coin
    /// shop is open or not; then an open coin shop (coinShop) is told the pack index, to show it, and the
    /// purchase is reported with the pack's price and coins.
    static void buySuccess(const std::string& productId);

    // --- advertisements ------------------------------------------------------------------------------
    static void showBanner();
    static void hideBanner();
    /// The Java side shows an interstitial after `delaySeconds`; `flag` is its own.
    static void delayShowInterstitialAd(float delaySeconds, int flag);
    static void delayShowInterstitialAd(float delaySeconds);
    static bool hasInterstitialAd();
    static void showInterstitialAd();
    static bool hasRewardVideoAds();
    static void showRewardVideoAds(int n);
    static void showRewardVideoAds(const std::string& text, int n);
    static void showNativeAds(const std::string& text);
    static void LoadNativeAds();
    static void hideNativeAds();
    static bool hasNativeAds();
    static void showBigBanner(const std::string& text);
    static void loadBigBanner();
    static void hideBigBanner();
    static bool hasBigBanner();
    static bool isBigBanner();

    // --- cross-promotion (nothing in the game starts it) ----------------------------------------------
    /// Starts the chain: the list from the configured server, then the images (see CrossPromotion).
    static void initADsForTarn();
    /// Downloads and unpacks the image archive of every entry of BlockLinker not yet in the writable folder.
    static void downloadImage();

private:
    /// The main-thread part of buySuccess.
    static void completePurchase(const std::string& productId);
};
