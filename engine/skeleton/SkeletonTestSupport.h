#pragma once
// Shared by the skeleton tests: the engine fixture with the asset root at
// the test fixtures, so "skeleton/rig.json" names tests/fixtures/skeleton/rig.json.

#include <memory>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/EngineTest.h"

namespace testing_support {

class SkeletonTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot_ = engine::FileUtils::assetRoot();
        engine::FileUtils::setAssetRoot(TOVRIKA_SOURCE_DIR "/tests/fixtures");
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::setAssetRoot(previousRoot_);
    }
    static std::shared_ptr<const engine::skeleton::SkeletonData> loadRig(
        const std::string& name = "rig", float scale = 1) {
        return engine::skeleton::SkeletonJson::load("skeleton/" + name + ".json",
                                                    "skeleton/rig.atlas", scale);
    }
    // A rig node added to the running scene.
    engine::SkeletonAnimation* rigNode(float scale = 1, const std::string& name = "rig") {
        auto* n = engine::SkeletonAnimation::createWithJsonFile("skeleton/" + name + ".json",
                                                                "skeleton/rig.atlas", scale);
        scene->addChild(n);
        return n;
    }

  private:
    std::string previousRoot_;
};

}  // namespace testing_support
