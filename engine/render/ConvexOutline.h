#pragma once
// A convex outline that cuts textured polygons: what a clip whose shape is
// one convex polygon keeps of what it shows, worked out on the CPU so the
// clip needs no stencil pass and its content batches with everything else.

#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class ConvexOutline {
  public:
    // False when the points, in order, are no convex polygon of some area
    // (too few, all on a line, bent both ways or winding more than once).
    bool set(const Vec2* points, size_t count);
    const std::vector<Vec2>& points() const { return points_; }  // counter-clockwise

    // Cuts the convex polygon `polygon` (its vertices in order) to the
    // outline. Every attribute of a new corner is interpolated along the
    // edge it lies on. Leaves fewer than three vertices when nothing is left.
    void cut(std::vector<Vertex>& polygon) const;

  private:
    std::vector<Vec2> points_;
    mutable std::vector<Vertex> scratch_;
};

// The area of a polygon given by its vertices in order.
float polygonArea(const std::vector<Vertex>& polygon);

}  // namespace engine
