// app/AdsControl.cpp: forwards the interstitial request to the bridge.
#include "app/AdsControl.h"

#include "app/GGBridge.h"

void AdsControl::delayFullAds(float delaySeconds, int flag) {
    GGBridge::delayShowInterstitialAd(delaySeconds, flag);
}
