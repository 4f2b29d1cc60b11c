#pragma once
// Corners and edge midpoints of the visible screen area, taken once from the
// director on first use and kept for the whole run.

#include "engine/math/Vec2.h"

class VisibleRect {
  public:
    static engine::Rect getVisibleRect();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();

    static engine::Rect s_visibleRect;

  private:
    static void lazyInit();
};
