// app/services/AdsControl.cpp: forwards the interstitial request to the bridge.
#include "app/services/AdsControl.h"

#include "app/services/GGBridge.h"

void AdsControl::delayFullAds(float delaySeconds, int flag) {
    GGBridge::delayShowInterstitialAd(delaySeconds, flag);
}
