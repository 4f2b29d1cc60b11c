/*
 * Keeps the clocks of the tracks and turns them into poses in two separate steps. update() moves
 * time on and hands a track from its current entry to the queued ones; apply() then writes the
 * current entries into the skeleton. A handover leaves two notes behind: the replaced animation in
 * toRestore, which the next apply() undoes, and a record in started_, which fireStarts() turns
 * into listener calls once the tracks are in a consistent state.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Timeline.h"

namespace engine::skeleton {
namespace {
// Frame times are sums of float steps: a start due within this much of the
// current time counts as reached.
constexpr double kTimeSlack = 1e-6;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

// Creating track 2 on an empty state also makes tracks 0 and 1, both idle. Growing the vector can
// move the tracks, so a Track pointer must not be kept across a call that may add one; the entries
// themselves stay put behind their unique_ptr.
AnimationState::Track* AnimationState::track(int index, bool create) {
    if (index < 0) return nullptr;
    if (static_cast<size_t>(index) >= tracks_.size()) {
        if (!create) return nullptr;
        tracks_.resize(static_cast<size_t>(index) + 1);
    }
    return &tracks_[static_cast<size_t>(index)];
}

const Animation* AnimationState::find(const std::string& name) {
    const Animation* a = data_ ? data_->findAnimation(name) : nullptr;
    if (!a &&
        std::find(unknownLogged_.begin(), unknownLogged_.end(), name) == unknownLogged_.end()) {
        unknownLogged_.push_back(name);
        log("Skeleton %s has no animation '%s'", data_ ? data_->file.c_str() : "(empty)",
            name.c_str());
    }
    return a;
}

// Needs an existing track. It only records the start, since update() still holds a reference into
// tracks_ that a listener could invalidate. Name and callback are copied because a listener may
// destroy the entry.
void AnimationState::start(int index, std::unique_ptr<TrackEntry> entry) {
    Track& t = tracks_[static_cast<size_t>(index)];
    if (t.current) t.toRestore.push_back(t.current->animation);
    started_.push_back({index, entry->name(), entry->onStart});
    t.current = std::move(entry);
}

void AnimationState::fireStarts() {
    // Listeners may set or queue animations: work on a detached list.
    std::vector<Started> now;
    now.swap(started_);
    // A copy, so a listener that installs another one does not destroy the function it is running
    // in.
    const StartListener listener = listener_;
    for (Started& s : now) {
        if (listener) listener(s.track, s.name);
        if (s.onStart) s.onStart();
    }
}

TrackEntry* AnimationState::setAnimation(int index, const std::string& name, bool loop) {
    const Animation* animation = find(name);
    // The track is created only for a known animation, so a misspelt name leaves the track count
    // and the queue as they were.
    Track* t = track(index, animation != nullptr);
    if (!animation || !t) return nullptr;
    t->queue.clear();
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    TrackEntry* raw = entry.get();
    start(index, std::move(entry));
    fireStarts();
    return raw;
}

TrackEntry* AnimationState::addAnimation(int index, const std::string& name, bool loop,
                                         float delay) {
    const Animation* animation = find(name);
    Track* t = track(index, animation != nullptr);
    if (!animation || !t) return nullptr;
    const TrackEntry* last = !t->queue.empty() ? t->queue.back().get() : t->current.get();
    if (!last) return setAnimation(index, name, loop);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    if (delay > 0) {
        entry->delay = delay;
    } else {
        const double d = last->duration();
        // A looping 1 s entry at 1.33 s gives 1 * (1 + 1) = 2 s, the end of its second loop. A 0.5
        // s one-shot already at 0.7 s gives 0.7, so the new entry starts at the next update
        // without a jump ahead.
        double end;
        if (last->loop && d > 0)
            end = d * (1 + std::floor(last->time / d));
        else
            end = std::max(d, last->time);
        entry->delay = std::max(0.0, end + delay);
    }
    TrackEntry* raw = entry.get();
    t->queue.push_back(std::move(entry));
    return raw;
}

void AnimationState::clearTracks() {
    // The pose stays as it is; only what plays is forgotten.
    tracks_.clear();
}

// The pending restore list goes too, so the skeleton keeps its pose; other tracks keep their
// numbers.
void AnimationState::clearTrack(int index) {
    if (Track* t = track(index, false)) *t = Track{};
}

void AnimationState::update(double dt) {
    dt *= timeScale_;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (!t.current) continue;
        t.current->time += dt;
        // One large step can pass through several entries: with two 0.5 s one-shots queued in a
        // row, 1.2 s leaves 0.7 s for the second and 0.2 s for the one after it.
        while (!t.queue.empty() && t.current->time + kTimeSlack >= t.queue.front()->delay) {
            std::unique_ptr<TrackEntry> next = std::move(t.queue.front());
            t.queue.pop_front();
            // The slack can start an entry slightly early, which would make the leftover negative;
            // it is held at 0.
            next->time = std::max(0.0, t.current->time - next->delay);
            next->delay = 0;
            start(static_cast<int>(i), std::move(next));
        }
    }
    fireStarts();
}

void AnimationState::apply(Skeleton& skeleton) {
    // Restore first on every track, so that a lower track's pose is not
    // undone by a higher track's replaced entry.
    for (Track& t : tracks_) {
        // Several entries may have been replaced since the last apply(), so the list can hold more
        // than one animation.
        for (const Animation* a : t.toRestore) restoreKeyedToSetupPose(*a, skeleton);
        t.toRestore.clear();
    }
    for (Track& t : tracks_)
        if (t.current)
            applyAnimation(*t.current->animation, skeleton, t.current->time, t.current->loop);
}

const TrackEntry* AnimationState::current(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(index)].current.get();
}

size_t AnimationState::queued(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
    return tracks_[static_cast<size_t>(index)].queue.size();
}

}  // namespace engine::skeleton
