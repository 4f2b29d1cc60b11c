#pragma once
// A skeleton shown and animated in the scene graph; a node like any other
// (actions move, jump and scale it, opacity, tint and flips apply).
//
// Placement convention: the node's content size is zero and the skeleton's
// origin (0, 0) is drawn at the node's position, so the anchor point has no
// effect. Where the drawing lies around that origin is up to the skeleton
// file; getBoundingBox() gives the current pose's box in the parent's frame.
// Scale, rotation and flips turn the skeleton about its origin (a flip
// mirrors the skeleton across its origin's vertical or horizontal line).
//
// Animations advance in update(dt), scheduled when the node is made, so the
// pose follows the engine's frame time exactly. A file that is missing or
// malformed gives a log line "Skeleton NAME not loaded: why" and an empty
// node that draws nothing and ignores animation calls.
//
// The script driver's `node` / `find` answers for a skeleton carry
// "skeleton" (the JSON asset), "animations" ({"0": "Pet3Idle"}, current
// animation per track) and "pose_box" (the pose's box on screen); the
// describer registers itself when the first skeleton node is made.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonAnimation : public Node {
    friend class Node;

  public:
    // Asset names of the JSON skeleton and its atlas ("spine/Pet3.json",
    // "spine/Pet3.atlas"); `scale` multiplies every length of the skeleton.
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas,
                                                 float scale = 1);
    // From skeleton data already loaded (or built by code); `name` is what
    // getSkeletonFile() reports. Null data gives an empty node.
    static SkeletonAnimation* createWithData(std::shared_ptr<const skeleton::SkeletonData> data,
                                             const std::string& name = "");
    ~SkeletonAnimation() override;
    const char* typeName() const override { return "SkeletonAnimation"; }

    // True when the files could not be loaded.
    bool isEmpty() const { return !skeleton_; }
    // Asset name of the JSON file given at creation.
    const std::string& getSkeletonFile() const { return file_; }

    // Playback on numbered tracks (the game uses track 0). Unknown names
    // log once and do nothing (null is returned). The returned entry stays
    // valid until it is replaced or the tracks are cleared.
    skeleton::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Queues after the track's last entry (see AnimationState::addAnimation).
    skeleton::TrackEntry* addAnimation(int track, const std::string& name, bool loop,
                                       float delay = 0);
    void clearTracks();
    void clearTrack(int track);
    // Called once whenever an entry starts on any track, also for entries
    // set with setAnimation (at once, from inside that call).
    void setStartListener(std::function<void(int track, const std::string& name)> listener);
    // Name of the animation playing on a track, "" when none.
    std::string getCurrentAnimationName(int track = 0) const;
    // Current animation name of every track that has one, by track.
    std::vector<std::pair<int, std::string>> getCurrentAnimations() const;
    std::vector<std::string> getAnimationNames() const;
    bool hasAnimation(const std::string& name) const;
    void setTimeScale(float scale);
    float getTimeScale() const;

    // The setup pose, shown at once.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();

    // The current pose's attachments in the parent's frame; for an empty
    // skeleton or one showing nothing, a zero-size box at the position.
    Rect getBoundingBox() const override;
    // The same box in skeleton space, and in world (screen design) units.
    Rect getSkeletonBounds() const;
    Rect getPoseWorldBoundingBox() const;

    void update(float dt) override;
    void draw(RenderQueue& queue, const DrawState& state) override;

    // The posed skeleton (null when empty); after changing bones by hand,
    // call updateWorldTransform() on it.
    skeleton::Skeleton* getSkeleton() { return skeleton_.get(); }
    const skeleton::Skeleton* getSkeleton() const { return skeleton_.get(); }
    skeleton::AnimationState* getState() { return state_.get(); }

  protected:
    SkeletonAnimation() = default;
    bool init(const std::string& json, const std::string& atlas, float scale);
    bool init(std::shared_ptr<const skeleton::SkeletonData> data, const std::string& name);

  private:
    // Skeleton space -> this node's frame (the flips).
    AffineTransform flipTransform() const;
    // Box of the pose's corners mapped by `toFrame` (from skeleton space).
    Rect poseBox(const AffineTransform& toFrame) const;

    std::string file_;
    std::unique_ptr<skeleton::Skeleton> skeleton_;
    std::unique_ptr<skeleton::AnimationState> state_;
};

}  // namespace engine
