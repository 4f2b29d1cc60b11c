#pragma once
// Shared helpers: number labels, random numbers, re-parenting and anchors
// (display utilities), and the calls into the host application (ads,
// analytics, store links) with the banner state it reports back.

#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

class GlobalVar {
  public:
    // Display utilities.
    static void setLabelWithValue(engine::Label* label, int value, int digits);
    static void setLabelTimer(engine::Label* label, int seconds);
    static int getRandom(int first, int last);
    static void shuffle(int* values, unsigned count);
    static void addChildFromParent(engine::Node* child, engine::Node* parent);
    static void setAnchor(engine::Node* node, engine::Vec2 anchor);

    // Host calls (class com/vevuvarede/wrapper/CreativeWrapper).
    static void jniLogEvent(const char* name);
    static void jniHideBannerAds();
    static void jniShowInterstitialAds();
    static void jniShowCloseAdsMust();
    static void jniShowRate();
    static void jniShowMore();
    static void jniShowMail();
    static void jniShowFB();
    static void jniShowTwitter();
    // Not a host call: stops the audio and ends the game's main loop.
    static void jniExitApp();

    static bool bannerAdsLoaded;
    static int interstitialCounter;
};
