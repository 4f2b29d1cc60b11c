// Cost of skeletons per frame: advancing the animation, posing the bones
// and building the quads, for one pet and for 50 at once, through the
// director's frame (scheduler and render queue, no graphics backend); and
// loading a pet's files. Uses the generated pets when the asset build has
// written them, otherwise a pet-sized skeleton made here.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/director/Director.h"
#include "engine/node/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"

using namespace engine;

namespace {

const char* const kPetJson = "spine/Pet3.json";
const char* const kPetAtlas = "spine/Pet3.atlas";
const char* const kPetIdle = "Pet3Idle";

bool generatedPetPresent() {
    FileUtils::setAssetRoot(SKELETON_BENCH_ASSET_DIR);
    return FileUtils::assetExists(kPetJson) && FileUtils::assetExists(kPetAtlas);
}

// A skeleton the size of a pet: 14 bones, 13 region slots, a 2 s idle that
// turns, moves and scales 10 bones with eased keys every 0.25 s, and slot
// attachment and colour keys.
std::shared_ptr<const skeleton::SkeletonData> petSizedSkeleton() {
    using nlohmann::json;
    const char* names[] = {"root",  "hip",   "body",  "chest", "head",     "face",     "fx",
                           "ear_l", "ear_r", "paw_l", "paw_r", "haunch_l", "haunch_r", "tail"};
    const char* parents[] = {"",     "root", "hip",  "body", "chest", "head", "head",
                             "head", "head", "body", "body", "hip",   "hip",  "hip"};
    json j;
    j["skeleton"] = {{"width", 368}, {"height", 416}};
    std::string atlas = "pet.png\nsize: 1024,1024\n";
    for (int i = 0; i < 14; ++i) {
        json b = {{"name", names[i]}, {"x", i ? 10 : 0}, {"y", i ? 20 : 0}, {"rotation", i * 3}};
        if (i) b["parent"] = parents[i];
        j["bones"].push_back(b);
        if (i == 0) continue;
        const std::string region = std::string(names[i]) + "_pic";
        j["slots"].push_back({{"name", names[i]}, {"bone", names[i]}, {"attachment", region}});
        j["skins"][0]["name"] = "default";
        j["skins"][0]["attachments"][names[i]][region] = {{"width", 120}, {"height", 100}};
        atlas += region + "\n  xy: " + std::to_string(i * 60) + ", 0\n  size: 120, 100\n";
    }
    json idle;
    for (int i = 1; i <= 10; ++i) {
        json rotate, translate, scale;
        for (int k = 0; k <= 8; ++k) {
            const double t = k * 0.25;
            auto key = [&](json values) {
                json k = {{"time", t}, {"curve", 0.25}, {"c2", 0}, {"c3", 0.75}, {"c4", 1}};
                k.update(values);
                return k;
            };
            rotate.push_back(key({{"angle", (k % 2) * 8}}));
            translate.push_back(key({{"x", 0}, {"y", (k % 2) * 4}}));
            scale.push_back(key({{"x", 1 + (k % 2) * 0.05}, {"y", 1}}));
        }
        idle["bones"][names[i]] = {{"rotate", rotate}, {"translate", translate}, {"scale", scale}};
    }
    idle["slots"]["face"]["attachment"] = {{{"time", 0}, {"name", "face_pic"}},
                                           {{"time", 1.0}, {"name", nullptr}},
                                           {{"time", 1.1}, {"name", "face_pic"}}};
    idle["slots"]["head"]["color"] = {{{"time", 0}, {"color", "ffffffff"}},
                                      {{"time", 2}, {"color", "ffc0c0ff"}}};
    j["animations"][kPetIdle] = idle;

    auto data = std::make_shared<skeleton::SkeletonData>();
    std::string error, ignored;
    if (!data->atlas.parse(atlas, "", false, error) ||
        !skeleton::SkeletonJson::parse(j.dump(), 1, *data, error, ignored))
        return nullptr;
    return data;
}

// A scene with `count` idling pets side by side; returns the label saying which pet.
const char* petScene(int count) {
    auto& d = Director::instance();
    d.reset();
    d.setFrameSize(720, 1280);
    d.setDesignResolutionFixedWidth(640, 1136);
    Scene* scene = Scene::create();
    const bool generated = generatedPetPresent();
    const auto made = generated ? nullptr : petSizedSkeleton();
    for (int i = 0; i < count; ++i) {
        SkeletonAnimation* pet = generated
                                     ? SkeletonAnimation::createWithJsonFile(kPetJson, kPetAtlas, 1)
                                     : SkeletonAnimation::createWithData(made, "pet-sized");
        pet->setPosition(static_cast<float>(60 + (i % 10) * 60),
                         static_cast<float>(200 + (i / 10) * 150));
        pet->setAnimation(0, kPetIdle, true);
        pet->getState()->update(0.037 * i);  // not all in step
        scene->addChild(pet);
    }
    d.runWithScene(scene);
    d.mainLoop();
    return generated ? "generated pet" : "pet-sized skeleton";
}

void petsPerFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    state.SetLabel(petScene(count));
    auto& d = Director::instance();
    for (auto _ : state) d.mainLoop();
    state.counters["draw_calls"] = d.lastFrame().drawCalls();
    state.counters["quads"] = d.lastFrame().quads();
    state.counters["per_pet_us"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    d.reset();
}

}  // namespace

// One frame (update every pet's animation, pose, queue its quads).
static void BM_SkeletonPetsPerFrame(benchmark::State& state) {
    petsPerFrame(state);
}
BENCHMARK(BM_SkeletonPetsPerFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

// Reading a pet's JSON and atlas (nothing cached between iterations).
static void BM_SkeletonLoadPet(benchmark::State& state) {
    if (!generatedPetPresent()) {
        state.SkipWithError("no generated pet");
        return;
    }
    for (auto _ : state) {
        auto data = skeleton::SkeletonJson::load(kPetJson, kPetAtlas, 1);
        benchmark::DoNotOptimize(data.get());
    }
}
BENCHMARK(BM_SkeletonLoadPet)->Unit(benchmark::kMicrosecond);
