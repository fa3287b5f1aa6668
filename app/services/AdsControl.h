// app/services/AdsControl.h: the interstitial advertisement request of the retry and level-won dialogs.
#pragma once

class AdsControl {
public:
    /// The Java side shows an interstitial advertisement after `delaySeconds`; `flag` is passed through (its
    /// meaning is the Java side's). Main thread only.
    static void delayFullAds(float delaySeconds, int flag);
};
