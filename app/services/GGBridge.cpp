// app/services/GGBridge.cpp: the bridge's calls to static Java methods and the purchase completion.
#include "app/services/GGBridge.h"

#include "app/services/crosspromo/CrossPromotion.h"
#include "app/services/GameData.h"
#include "engine/java/Java.h"
#include "engine/schedule/Scheduler.h"

using engine::Java;

// Carries the game's requests to static methods of three Java classes and brings finished
// purchases back. An outgoing method picks a class and a method name and goes through the helper
// whose JNI signature fits its arguments. A purchase starts in buyProduct, returns through
// buySuccess on whatever thread Java uses, and is completed on the main thread, where this table
// turns the product id into coins for GameData. Row order matters: the row index is what the open
// coin shop receives, and the remove-ads pack must stay at kRemoveAdsPackIndex.
const CoinPack g_CoinPacks[kCoinPackCount] = {
    {1000, 0.99f, false, "pay_gems1000"},        {5000, 4.99f, false, "pay_gems5000"},
    {12000, 9.99f, false, "pay_gems12000"},      {25000, 19.99f, false, "pay_gems25000"},
    {53000, 39.99f, false, "pay_gems53000"},     {150000, 79.99f, false, "pay_gems150000"},
    {1000, 0.99f, true, "pay_gems1000removead"},
};

// Compares whole ids, row by row, so "pay_gems1000" gives 0 and is not confused with
// "pay_gems1000removead", which gives 6.
int findCoinPack(const std::string& productId) {
    for (int i = 0; i < kCoinPackCount; ++i) {
        if (productId == g_CoinPacks[i].productId) return i;
    }
    // Callers must test for -1 before indexing g_CoinPacks with the result.
    return -1;
}

// --- call helpers ------------------------------------------------------------------------------------

void callStaticVoidMethod(const std::string& className, const std::string& method) {
    // JNI finds a method by name and signature together, so the text must match the Java
    // declaration exactly: the parameter types stand in the brackets and the return type follows,
    // V being void.
    Java::callStaticVoid(className, method, "()V");
}
int callStaticIntMethod(const std::string& className, const std::string& method) {
    return Java::callStaticInt(className, method, "()I");
}
bool callStaticBoolMethodBoolean(const std::string& className, const std::string& method) {
    // Z is the JNI code for a primitive boolean; B would mean byte.
    return Java::callStaticBool(className, method, "()Z");
}
std::string callStaticStringMethod(const std::string& className, const std::string& method) {
    // An object type is written as L, the class path with slashes, and a closing semicolon.
    return Java::callStaticString(className, method, "()Ljava/lang/String;");
}
void callStaticVoidMethodWithString(const std::string& className, const std::string& method,
                                    const std::string& text) {
    Java::callStaticVoid(className, method, "(Ljava/lang/String;)V", text);
}
void callStaticVoidMethodWithStringAndInt(const std::string& className, const std::string& method,
                                          const std::string& text, int n) {
    // Parameter codes follow each other without separators, in the order of the arguments passed
    // after the signature.
    Java::callStaticVoid(className, method, "(Ljava/lang/String;I)V", text, n);
}
void callStaticVoidMethodWithStringAndString(const std::string& className, const std::string& method,
                                             const std::string& a, const std::string& b) {
    Java::callStaticVoid(className, method, "(Ljava/lang/String;Ljava/lang/String;)V", a, b);
}
void callStaticVoidMethodWithInt(const std::string& className, const std::string& method, int n) {
    Java::callStaticVoid(className, method, "(I)V", n);
}
void callStaticVoidMethodWithFloat(const std::string& className, const std::string& method, float x) {
    Java::callStaticVoid(className, method, "(F)V", x);
}
void callStaticVoidMethodWithFloatInt(const std::string& className, const std::string& method, float x,
                                      int n) {
    // F then I: swapping x and n here without changing the signature would hand Java values of the
    // wrong type.
    Java::callStaticVoid(className, method, "(FI)V", x, n);
}
void callStaticVoidMethodWithFloatFloat(const std::string& className, const std::string& method, float x,
                                        float y) {
    Java::callStaticVoid(className, method, "(FF)V", x, y);
}
void callStaticVoidMethodWithIntAndInt(const std::string& className, const std::string& method, int a,
                                       int b) {
    Java::callStaticVoid(className, method, "(II)V", a, b);
}

// --- statics -------------------------------------------------------------------------------------------

bool GGBridge::useIap = true;
// Bound during static initialisation to the list that crossPromotionLinks returns, so the bridge
// keeps no copy and changes made through either are seen by both.
pro::List<BlockLink>& GGBridge::BlockLinker = crossPromotionLinks();
// Null means no shop is open, which completePurchase checks before telling it anything.
CoinShopListener* GGBridge::coinShop = nullptr;

namespace {
using namespace JavaClasses;
}

// --- start-up, store page, exit ------------------------------------------------------------------------

void GGBridge::init() {
    // Until this has run, useIap holds its initial true whatever the Java side would answer.
    useIap = callStaticBoolMethodBoolean(kAppActivity, "isUseIab");
}
void GGBridge::exitCP() {
    callStaticVoidMethod(kCPController, "exitAlert");
}
void GGBridge::rateApp() {
    callStaticVoidMethod(kCPController, "rateApp");
}
void GGBridge::showPopWindow() {
    callStaticVoidMethod(kCPController, "showPopWindow");
}
void GGBridge::openGooglePlayApp(const std::string& app) {
    callStaticVoidMethodWithString(kCPController, "openGooglePlayApp", app);
}
void GGBridge::shareThisApp(const std::string& text) {
    callStaticVoidMethodWithString(kCPController, "shareThisApp", text);
}
std::string GGBridge::getVersion() {
    // The Java name differs from the C++ one. Names are plain strings resolved at run time, so the
    // compiler does not notice when one side is renamed.
    return callStaticStringMethod(kCPController, "ApkVersion");
}
void GGBridge::restartApp() {
    callStaticVoidMethod(kAppActivity, "restartApp");
}
void GGBridge::sendFeedback() {
    callStaticVoidMethod(kAppActivity, "sendFeedback");
}
void GGBridge::showMessage(const std::string& text) {
    callStaticVoidMethodWithString(kAppActivity, "showMessage", text);
}

// --- analytics -------------------------------------------------------------------------------------------

void GGBridge::sendUMEvent(int level, int kind) {
    // Both arguments are ints, so neither the compiler nor the signature catches a swap: level
    // goes first, then kind.
    callStaticVoidMethodWithIntAndInt(kAppActivity, "sendLevelLog", level, kind);
}
void GGBridge::sendUmengPayInfo(float price, float coins) {
    callStaticVoidMethodWithFloatFloat(kAppActivity, "sendUmengPayInfo", price, coins);
}
void GGBridge::sendUMPlayerLevel(int level) {
    callStaticVoidMethodWithInt(kAppActivity, "sendUmengPlayerLevel", level);
}
void GGBridge::sendUMLogEvent(const std::string& a, const std::string& b) {
    callStaticVoidMethodWithStringAndString(kAppActivity, "sendUmengLogEvent", a, b);
}

// --- purchases ---------------------------------------------------------------------------------------------

void GGBridge::buyProduct(const std::string& productId) {
    // Only a request: no coins are credited here, since the purchase may still fail or be
    // cancelled.
    callStaticVoidMethodWithString(kAppActivity, "buyProduct", productId);
}

// The lambda captures the id by value because it runs later, when the caller's string may be gone.
void GGBridge::buySuccess(const std::string& productId) {
    // The Java side reports purchases from its own thread, while the main thread reads and writes the player
    // data and the coin shop: here only the id crosses over; everything else happens on the main thread.
    engine::Scheduler::instance().performInMainThread([productId] { completePurchase(productId); });
}

// Looks up the pack, credits it, then informs the shop and analytics. For "pay_gems1000removead"
// the index is 6: 1000 coins are added, the no-ads flag is stored, the banner is hidden, the shop
// gets onPayFinish(6) and the report carries 0.99 and 1000.
void GGBridge::completePurchase(const std::string& productId) {
    int index = findCoinPack(productId);
    // Leaves before the table is touched, as -1 would read in front of its first row.
    if (index < 0) return;
    const CoinPack& pack = g_CoinPacks[index];
    // Credited here and only here, so a purchase counts once whether a coin shop is open, closes meanwhile
    // or was never opened; the shop is then only asked to show it.
    GameData* data = GameData::getInstance();
    // plusCoin also stores, flushes and calls the coin listener, so the coins are handed to the
    // store before the shop or analytics run.
    data->plusCoin(pack.coins);
    if (pack.removesAds) {
        // The flag is what persists across runs; hiding the banner affects just the one now on
        // screen.
        data->setNoAds();
        hideBanner();
    }
    // Called after the credit, so a shop that reads GameData's coins here sees the new total. It
    // must not add the coins again.
    if (coinShop) coinShop->onPayFinish(index);
    // The Java method takes two floats. Whole numbers up to 16777216 fit a float exactly, so even
    // the 150000 pack is reported without rounding.
    sendUmengPayInfo(pack.price, static_cast<float>(pack.coins));
}

// --- advertisements
// ------------------------------------------------------------------------------------------

void GGBridge::showBanner() {
    callStaticVoidMethod(kAdsController, "showBanner");
}
void GGBridge::hideBanner() {
    callStaticVoidMethod(kAdsController, "hideBanner");
}
void GGBridge::delayShowInterstitialAd(float delaySeconds, int flag) {
    // Shares its Java name with the overload below; the signature, (FI)V against (F)V, selects the
    // Java method.
    callStaticVoidMethodWithFloatInt(kAdsController, "delayShowInterstitial", delaySeconds, flag);
}
void GGBridge::delayShowInterstitialAd(float delaySeconds) {
    callStaticVoidMethodWithFloat(kAdsController, "delayShowInterstitial", delaySeconds);
}
bool GGBridge::hasInterstitialAd() {
    // Asked of Java on each call and not cached, as are the other has queries below.
    return callStaticBoolMethodBoolean(kAdsController, "hasInterstitial");
}
void GGBridge::showInterstitialAd() {
    callStaticVoidMethod(kAdsController, "showInterstitial");
}
bool GGBridge::hasRewardVideoAds() {
    return callStaticBoolMethodBoolean(kAdsController, "hasRewardVideoAds");
}
void GGBridge::showRewardVideoAds(int n) {
    callStaticVoidMethodWithInt(kAdsController, "showRewardVideoAds", n);
}
void GGBridge::showRewardVideoAds(const std::string& text, int n) {
    // Here too the signature tells two Java methods of one name apart: this one takes a string
    // before the int.
    callStaticVoidMethodWithStringAndInt(kAdsController, "showRewardVideoAds", text, n);
}
void GGBridge::showNativeAds(const std::string& text) {
    callStaticVoidMethodWithString(kAdsController, "showNativeAds", text);
}
void GGBridge::LoadNativeAds() {
    callStaticVoidMethod(kAdsController, "loadNewNativeAds");
}
void GGBridge::hideNativeAds() {
    callStaticVoidMethod(kAdsController, "hideNativeAds");
}
bool GGBridge::hasNativeAds() {
    return callStaticBoolMethodBoolean(kAdsController, "hasNativeAds");
}
void GGBridge::showBigBanner(const std::string& text) {
    callStaticVoidMethodWithString(kAdsController, "showBigBanner", text);
}
void GGBridge::loadBigBanner() {
    callStaticVoidMethod(kAdsController, "loadNewBigBanner");
}
void GGBridge::hideBigBanner() {
    callStaticVoidMethod(kAdsController, "hideBigBanner");
}
bool GGBridge::hasBigBanner() {
    return callStaticBoolMethodBoolean(kAdsController, "hasBigBanner");
}
bool GGBridge::isBigBanner() {
    // Despite the similar name this is a separate query from hasBigBanner, answered by a different
    // Java method.
    return callStaticBoolMethodBoolean(kAdsController, "isAdsBigBanner");
}

// --- cross-promotion
// -----------------------------------------------------------------------------------------

void GGBridge::initADsForTarn() {
    // Only starts the work in CrossPromotion, which is created on first use; the bridge holds no
    // state of its own for it.
    CrossPromotion::getInstance()->start();
}
void GGBridge::downloadImage() {
    CrossPromotion::getInstance()->downloadImages();
}
