/*
 * Puts a posed skeleton and its animation state into the scene graph as one node. Creation loads
 * or takes the data and builds skeleton_ and state_ together, or leaves both null, so a check of
 * either one covers the pair. On a frame, update() advances the state, writes it into the
 * skeleton's local values and recomputes the world transforms, which draw() and poseBox() then
 * read. Flips are put in front of the node transform in both, so the reported box matches the
 * drawing.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/node/NodeDescribers.h"
#include "engine/render/RenderQueue.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {
namespace {

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// The script driver's `node` and `find` answers for a skeleton gain
// "skeleton" (its JSON file), "animations" (current animation per track)
// and "pose_box" (the current pose's box in screen design units).
void registerDescriber() {
    // Both factories call this, so the flag keeps the describer from being added again with a
    // second skeleton node.
    static bool done = false;
    if (done) return;
    done = true;
    addNodeDescriber([](const Node& n, nlohmann::json& j) {
        // The describer may be handed a node of another type; its JSON is then left as it was.
        const auto* s = dynamic_cast<const SkeletonAnimation*>(&n);
        if (!s) return;
        j["skeleton"] = s->getSkeletonFile();
        // Starting from an object makes a skeleton with nothing playing answer {} instead of null.
        nlohmann::json animations = nlohmann::json::object();
        for (const auto& [track, name] : s->getCurrentAnimations())
            animations[std::to_string(track)] = name;
        j["animations"] = animations;
        const Rect b = s->getPoseWorldBoundingBox();
        j["pose_box"] = {round3(b.origin.x), round3(b.origin.y), round3(b.size.width),
                         round3(b.size.height)};
    });
}

// Clamps first, so a product above 1 cannot wrap round in the byte. Adding 0.5 rounds to nearest:
// 0.5 gives 127.5 + 0.5 = 128.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json,
                                                         const std::string& atlas, float scale) {
    registerDescriber();
    return make<SkeletonAnimation>(json, atlas, scale);
}

SkeletonAnimation* SkeletonAnimation::createWithData(
    std::shared_ptr<const skeleton::SkeletonData> data, const std::string& name) {
    registerDescriber();
    return make<SkeletonAnimation>(std::move(data), name);
}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::init(const std::string& json, const std::string& atlas, float scale) {
    // A file that cannot be loaded gives an empty node; the loader has logged why.
    return init(skeleton::SkeletonJson::load(json, atlas, scale), json);
}

bool SkeletonAnimation::init(std::shared_ptr<const skeleton::SkeletonData> data,
                             const std::string& name) {
    // Stored before the null check, so an empty node still reports the file it was asked for.
    file_ = name;
    // Null data still counts as success: the node exists with both pointers null and no update
    // scheduled.
    if (!data) return true;
    skeleton_ = std::make_unique<skeleton::Skeleton>(data);
    state_ = std::make_unique<skeleton::AnimationState>(data);
    scheduleUpdate();
    return true;
}

skeleton::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name,
                                                      bool loop) {
    return state_ ? state_->setAnimation(track, name, loop) : nullptr;
}

skeleton::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                      float delay) {
    return state_ ? state_->addAnimation(track, name, loop, delay) : nullptr;
}

void SkeletonAnimation::clearTracks() {
    if (state_) state_->clearTracks();
}

void SkeletonAnimation::clearTrack(int track) {
    if (state_) state_->clearTrack(track);
}

void SkeletonAnimation::setStartListener(
    std::function<void(int track, const std::string& name)> listener) {
    // On an empty node the listener is dropped, as no entry can start there.
    if (state_) state_->setStartListener(std::move(listener));
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
    const skeleton::TrackEntry* e = state_ ? state_->current(track) : nullptr;
    return e ? e->name() : std::string();
}

std::vector<std::pair<int, std::string>> SkeletonAnimation::getCurrentAnimations() const {
    std::vector<std::pair<int, std::string>> out;
    if (!state_) return out;
    // Tracks without a current entry are skipped, so with 0 and 2 in use the result holds the
    // pairs for 0 and 2 in that order.
    for (int t = 0; t < state_->trackCount(); ++t)
        if (const skeleton::TrackEntry* e = state_->current(t)) out.emplace_back(t, e->name());
    return out;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> out;
    if (skeleton_)
        for (const auto& a : skeleton_->data().animations) out.push_back(a.name);
    return out;
}

bool SkeletonAnimation::hasAnimation(const std::string& name) const {
    return skeleton_ && skeleton_->data().findAnimation(name);
}

void SkeletonAnimation::setTimeScale(float scale) {
    if (state_) state_->setTimeScale(scale);
}

float SkeletonAnimation::getTimeScale() const {
    return state_ ? state_->timeScale() : 1.0f;
}

void SkeletonAnimation::setToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setToSetupPose();
    // Drawing and boxes read world transforms, not local values; without this the reset would stay
    // hidden until the next update().
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
    if (!skeleton_) return;
    skeleton_->setBonesToSetupPose();
    skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    // Slots hold colours, attachments and drawing order, which draw() reads directly, so no world
    // transform has to be recomputed.
    if (skeleton_) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::update(float dt) {
    if (!skeleton_) return;
    // The order matters: time moves first, the tracks then set the bones' local values, and the
    // world transforms are computed from those. Any other order would show a pose one step old.
    // state_ needs no check of its own because it is made together with skeleton_.
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

AffineTransform SkeletonAnimation::flipTransform() const {
    AffineTransform t;
    // Negating a mirrors x and negating d mirrors y, both about the skeleton's origin: with both
    // flips (-10, 20) becomes (10, -20).
    if (isFlippedX()) t.a = -1;
    if (isFlippedY()) t.d = -1;
    return t;
}

Rect SkeletonAnimation::poseBox(const AffineTransform& toFrame) const {
    // Where the skeleton's origin lands; it serves as the zero-size answer when there is no
    // skeleton or nothing is shown.
    const Vec2 origin = toFrame.apply({0, 0});
    if (!skeleton_) return {origin.x, origin.y, 0, 0};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (const skeleton::Slot& s : skeleton_->slots()) {
        const skeleton::RegionAttachment* a = s.attachment;
        // Leaves out what the slot and attachment colours make fully transparent. The node's own
        // opacity is not considered, so a faded-out node keeps its box.
        if (!a || s.color.a * a->color.a <= 0) continue;
        const skeleton::Bone& bone = skeleton_->bones()[static_cast<size_t>(s.data->bone)];
        for (const Vec2& corner : a->corners) {
            // Corners are mapped one by one before taking the extremes, which keeps the box tight
            // under rotation; mapping a finished box would enlarge it.
            const Vec2 p = toFrame.apply(bone.localToWorld(corner));
            // The first corner seeds all four limits. Starting from the initial zeros would pull
            // (0, 0) into the box.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            }
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (!any) return {origin.x, origin.y, 0, 0};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect SkeletonAnimation::getBoundingBox() const {
    // The flip acts first, then the node transform. For a node at x = 100, a pose from -10 to 20
    // flips to -20 to 10 and ends at 80 to 110.
    return poseBox(nodeToParentTransform().concat(flipTransform()));
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    Rect r;
    if (skeleton_) skeleton_->bounds(r);
    return r;
}

Rect SkeletonAnimation::getPoseWorldBoundingBox() const {
    return poseBox(nodeToWorldTransform().concat(flipTransform()));
}

void SkeletonAnimation::draw(RenderQueue& queue, const DrawState& state) {
    if (!skeleton_) return;
    const AffineTransform toWorld = state.world.concat(flipTransform());
    const Color3B tint = getColor();
    // Two byte colours multiply to at most 255 * 255, so this division brings the product to 0..1.
    // A tint of 128 under 255 gives about 0.502, which toByte() turns back into 128.
    const float nodeR = tint.r * state.color.r / (255.0f * 255.0f);
    const float nodeG = tint.g * state.color.g / (255.0f * 255.0f);
    const float nodeB = tint.b * state.color.b / (255.0f * 255.0f);
    const float nodeA = state.opacity * (getOpacity() / 255.0f);
    const auto& slots = skeleton_->slots();
    const auto& bones = skeleton_->bones();
    // The order holds slot indexes; quads are queued in that sequence, so later slots come over
    // earlier ones.
    for (int index : skeleton_->drawOrder()) {
        const skeleton::Slot& s = slots[static_cast<size_t>(index)];
        const skeleton::RegionAttachment* a = s.attachment;
        if (!a) continue;
        const float alpha = nodeA * s.color.a * a->color.a;
        // Invisible quads are not queued at all, so a node with opacity 0 adds nothing to the
        // queue.
        if (alpha <= 0) continue;
        const uint8_t r = toByte(nodeR * s.color.r * a->color.r);
        const uint8_t g = toByte(nodeG * s.color.g * a->color.g);
        const uint8_t b = toByte(nodeB * s.color.b * a->color.b);
        const uint8_t al = toByte(alpha);
        const skeleton::Bone& bone = bones[static_cast<size_t>(s.data->bone)];
        Vertex v[4];
        for (size_t k = 0; k < 4; ++k) {
            // Corners and texture coordinates share the index k. Flips move the positions but not
            // the coordinates, which is what mirrors the picture.
            const Vec2 p = toWorld.apply(bone.localToWorld(a->corners[k]));
            v[k] = Vertex{p.x, p.y, a->uvs[k].x, a->uvs[k].y, r, g, b, al};
        }
        // Blend modes other than Additive are drawn as Normal.
        const BlendMode blend = s.data->blend == skeleton::SlotBlend::Additive ? BlendMode::Additive
                                                                               : BlendMode::Normal;
        queue.addQuad(a->texture, blend, Quad{v[0], v[1], v[2], v[3]});
    }
}

}  // namespace engine
