#pragma once
// A screen that offers rewarded videos. When a video the game asked for has
// been watched to the end, the host bridge tells the screen in front through
// this interface; it knows no screen by name.

class VideoRewardListener {
  public:
    virtual ~VideoRewardListener() = default;
    // The requested video was watched: show the claim (the panel's current
    // mode). Called at most once per requested video.
    virtual void onVideoRewarded() = 0;
};
