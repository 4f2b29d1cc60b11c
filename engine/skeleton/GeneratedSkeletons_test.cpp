// Every skeleton the asset build wrote (spine/*.json with its .atlas) loads
// without a skipped feature, names only pictures it has, and plays each of
// its animations with a sensible box and one draw call per atlas page.
// Skipped when the assets have not been generated.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/render/RenderQueue.h"
#include "engine/skeleton/SkeletonTestSupport.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Points the asset root at the generated assets for the length of one test. The root is shared
// through static `FileUtils` calls, so it has to be put back for tests that run later in the same
// process.
class GeneratedSkeletonsTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved after the base set-up, so it is the root which that set-up left in place.
        previousRoot_ = FileUtils::assetRoot();
        FileUtils::setAssetRoot(TOVRIKA_ASSET_DIR);
    }
    void TearDown() override {
        EngineTest::TearDown();
        FileUtils::setAssetRoot(previousRoot_);
    }
    // Base names of the .json files, without folder or extension. The list is sorted because
    // directory iteration has no defined order, and failures should come out in the same order on
    // each run.
    static std::vector<std::string> skeletons() {
        std::vector<std::string> names;
        const std::filesystem::path dir = std::filesystem::path(TOVRIKA_ASSET_DIR) / "spine";
        std::error_code ec;
        // Passing `ec` makes a folder that can't be opened yield an empty range instead of an
        // exception; the test then skips.
        for (const auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string previousRoot_;
};

// The size checks alone would let an infinite width through, since infinity is greater than 0.
bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height);
}

}  // namespace

TEST_F(GeneratedSkeletonsTest, LoadAndPlayEveryAnimation) {
    const auto names = skeletons();
    if (names.empty()) GTEST_SKIP() << "no generated skeletons in " TOVRIKA_ASSET_DIR "/spine";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Emptied per skeleton so that the lines turned into failures below belong to this one.
        logLines.clear();
        auto* n = SkeletonAnimation::createWithJsonFile("spine/" + name + ".json",
                                                        "spine/" + name + ".atlas", 1);
        scene->addChild(n);
        // A failed load still returns a node, just an empty one, so a null check would not notice
        // it.
        ASSERT_FALSE(n->isEmpty());
        for (const std::string& line : logLines) ADD_FAILURE() << line;

        const skeleton::SkeletonData& data = n->getSkeleton()->data();
        const skeleton::Skin* skin = data.skin();
        ASSERT_NE(skin, nullptr);
        for (const auto& slot : data.slots) {
            if (!slot.attachment.empty()) {
                EXPECT_NE(skin->find(slot.index, slot.attachment), nullptr) << slot.name;
            }
        }
        ASSERT_FALSE(data.animations.empty());
        const size_t pages = data.atlas.pages().size();

        for (const auto& animation : data.animations) {
            SCOPED_TRACE(animation.name);
            EXPECT_GT(animation.duration, 0);
            for (const auto& t : animation.attachments) {
                for (const auto& k : t.keys) {
                    // An empty key name hides the slot, so there is no picture to look for.
                    if (!k.name.empty()) {
                        EXPECT_NE(skin->find(t.slot, k.name), nullptr) << k.name;
                    }
                }
            }

            n->clearTracks();
            // Clearing the tracks leaves the pose as it was; without this reset the previous
            // animation's last frame would leak into the next one.
            n->setToSetupPose();
            n->setAnimation(0, animation.name, false);
            // Counted at 60 frames per second plus one extra: an animation of 0.5 s gets 30 + 1 =
            // 31 steps.
            const int steps = static_cast<int>(std::ceil(animation.duration * 60)) + 1;
            for (int i = 0; i < steps; ++i) {
                frames(1);
                const Rect box = n->getBoundingBox();
                ASSERT_TRUE(finite(box)) << "frame " << i;
                EXPECT_GT(box.size.width, 0) << "frame " << i;
                EXPECT_GT(box.size.height, 0) << "frame " << i;
                // A new queue per frame keeps the count to this frame's draw calls.
                RenderQueue q;
                n->visit(q, DrawState{});
                EXPECT_EQ(static_cast<size_t>(q.drawCalls()), pages) << "frame " << i;
            }
        }
    }
}
