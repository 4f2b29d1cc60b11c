#pragma once
// Reads a skeleton from the JSON that skeleton exporters write (the 3.8
// layout, also the older skin and curve forms) together with its text atlas.
//
// Read: the "skeleton" header; bones (parent, length, x, y, rotation,
// scale, shear); slots (bone, colour "RRGGBBAA", setup attachment, blend);
// skins as an array of {"name", "attachments"} or as the older object of
// skin name -> slots; region attachments (x, y, rotation, scale, width,
// height, colour, "path"/"name" of the atlas region); animations with bone
// rotate ("angle" or "value"), translate, scale and shear timelines, slot
// attachment and colour timelines and draw order keys, each key with a
// "time" and a linear (default), "stepped" or Bézier curve — "curve": c1
// with "c2", "c3", "c4", or "curve": [c1, c2, c3, c4].
//
// Not drawn, and named once in the log when a file has them: mesh and other
// non-region attachments, constraints, deform and two-colour timelines,
// bone inheritance modes other than "normal". Events are ignored.
//
// `scale` multiplies every length: bone positions and lengths, attachment
// positions and sizes, translate keys.

#include <memory>
#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton {

class SkeletonJson {
  public:
    // Loads the two assets. When either is missing or malformed, returns
    // null after a log line "Skeleton NAME not loaded: why" (a missing file
    // is also reported through FileUtils::reportMissing). Nodes made from the same
    // files and scale share one loaded copy while any of them lives.
    static std::shared_ptr<const SkeletonData> load(const std::string& jsonAsset,
                                                    const std::string& atlasAsset, float scale);

    // Parses JSON text into `data`, whose atlas must already be set.
    // Returns false with `error` set for text that is not a skeleton;
    // `ignored` lists features that were skipped ("mesh attachments, ...").
    static bool parse(const std::string& text, float scale, SkeletonData& data, std::string& error,
                      std::string& ignored);
};

}  // namespace engine::skeleton
