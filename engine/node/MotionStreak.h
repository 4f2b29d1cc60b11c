#pragma once
// A fading trail behind a moving node: each frame the streak's position
// becomes a new point of the trail (once it has moved at least the minimum
// segment length), and each point fades out over `fade` seconds. The trail
// is a textured strip `stroke` wide, drawn in the parent's frame, with the
// picture stretched along its length.

#include <deque>
#include <string>

#include "engine/node/Node.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Texture;

class MotionStreak : public Node {
    friend class Node;

  public:
    static MotionStreak* create(float fade, float minSegment, float stroke, Color3B color,
                                const std::string& picture);
    const char* typeName() const override { return "MotionStreak"; }

    // Forgets the trail; the next point starts a new one.
    void reset();
    void setStroke(float stroke) { stroke_ = stroke; }
    float getStroke() const { return stroke_; }
    void setBlendMode(BlendMode m) { blend_ = m; }

    struct Point {
        Vec2 position;  // in the parent's frame
        float age = 0;  // seconds since the point was added
    };
    const std::deque<Point>& points() const { return points_; }

    void onEnter() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const DrawState& parent) override;

  protected:
    MotionStreak() = default;
    bool init(float fade, float minSegment, float stroke, Color3B color,
              const std::string& picture);

  private:
    std::deque<Point> points_;
    std::vector<Vertex> strip_;
    std::vector<uint16_t> indices_;
    Texture* texture_ = nullptr;
    float fade_ = 0.5f;
    float minSegment_ = 1;
    float stroke_ = 10;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace engine
