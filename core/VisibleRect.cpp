/*
 * Gives the corners, edge midpoints and centre of the visible screen area, computed from one
 * rectangle that is read from the Director on first use and then kept. Each accessor makes sure of
 * that reading itself, so callers need no set-up, but the Director must know its sizes by then.
 */
#include "core/VisibleRect.h"

#include "engine/director/Director.h"

using engine::Vec2;

engine::Rect VisibleRect::s_visibleRect;

void VisibleRect::lazyInit() {
    // A size of zero both ways marks the rectangle as not read yet, so clearing it forces a new
    // reading.
    if (s_visibleRect.size.width == 0 && s_visibleRect.size.height == 0) {
        auto& d = engine::Director::instance();
        s_visibleRect.origin = d.getVisibleOrigin();
        s_visibleRect.size = d.getVisibleSize();
    }
}

engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

// px and py are pasted in as expressions, which is why they can use r, a name that exists only
// inside the body.
#define VR_POINT(fn, px, py)                   \
    Vec2 VisibleRect::fn() {                   \
        lazyInit();                            \
        const engine::Rect& r = s_visibleRect; \
        return {px, py};                       \
    }

VR_POINT(left, r.origin.x, r.origin.y + r.size.height / 2)
VR_POINT(right, r.origin.x + r.size.width, r.origin.y + r.size.height / 2)
VR_POINT(top, r.origin.x + r.size.width / 2, r.origin.y + r.size.height)
VR_POINT(bottom, r.origin.x + r.size.width / 2, r.origin.y)
VR_POINT(center, r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2)
VR_POINT(leftTop, r.origin.x, r.origin.y + r.size.height)
VR_POINT(rightTop, r.origin.x + r.size.width, r.origin.y + r.size.height)
VR_POINT(leftBottom, r.origin.x, r.origin.y)
VR_POINT(rightBottom, r.origin.x + r.size.width, r.origin.y)
#undef VR_POINT
