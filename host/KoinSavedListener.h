#pragma once
// A screen that shows the coin balance. When coins are saved behind its back
// (a video asked for before the game was last closed and watched since), the
// host bridge tells the screen in front through this interface, so that its
// counter counts them in instead of writing back an old balance.

class KoinSavedListener {
  public:
    virtual ~KoinSavedListener() = default;
    // `koin` coins are already in the saved balance; the counter shows them
    // arriving and its working count includes them.
    virtual void onKoinSaved(int koin) = 0;
};
