#pragma once
// Which animations play on a skeleton: numbered tracks, each with a current
// entry and a queue of entries waiting after it. Tracks are applied in
// order, so a higher track overrides what a lower one keys.
//
// Time only moves through update(dt). A queued entry with delay 0 starts
// when the entry before it reaches its duration: for a looping entry, at
// the end of the loop in which it was queued. The time past that point is
// carried into the new entry, so nothing drifts however the frames fall.
// When an entry replaces another, what the old one keyed goes back to the
// setup pose before the new one applies.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace engine::skeleton {

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    // For a queued entry: the time of the entry before it at which this one
    // starts. For the current entry: 0.
    double delay = 0;
    // Time since the entry started.
    double time = 0;
    // Called once when this entry starts (after the state's listener).
    std::function<void()> onStart;

    const std::string& name() const { return animation->name; }
    double duration() const { return animation->duration; }
    // True once a one-shot entry has reached its end.
    bool isComplete() const { return !loop && time >= animation->duration; }
};

class AnimationState {
  public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    using StartListener = std::function<void(int track, const std::string& name)>;
    // Called once for every entry that starts, on any track: at once for
    // setAnimation, during update() for a queued entry.
    void setStartListener(StartListener listener) { listener_ = std::move(listener); }

    // Replaces the track's current entry and queue. Returns the entry (valid
    // until it is replaced or cleared), or null for an unknown name.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry; plays at once on an empty track.
    // `delay` > 0 is counted from the start of the entry before it; 0 means
    // at its end (for a looping one, the end of its current loop), and a
    // negative delay that much earlier.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track);

    // Advances every track; starts queued entries whose time has come.
    void update(double dt);
    // Poses the skeleton from the current entries (world transforms untouched).
    void apply(Skeleton& skeleton);

    const TrackEntry* current(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    size_t queued(int track) const;

    // Playback speed of every track (1 = normal).
    void setTimeScale(float s) { timeScale_ = s; }
    float timeScale() const { return timeScale_; }

  private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        // What the skeleton still shows from an entry that was replaced.
        std::vector<const Animation*> toRestore;
    };
    Track* track(int index, bool create);
    const Animation* find(const std::string& name);
    void start(int track, std::unique_ptr<TrackEntry> entry);
    void fireStarts();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    StartListener listener_;
    float timeScale_ = 1;
    std::vector<std::string> unknownLogged_;
    // Entries that started and whose listeners have not been called yet.
    struct Started {
        int track;
        std::string name;
        std::function<void()> onStart;
    };
    std::vector<Started> started_;
};

}  // namespace engine::skeleton
