/*
 * Hands out the director's visible size through a free function.
 */
#include "engine/node/VisibleScreen.h"

#include "engine/director/Director.h"

namespace engine {

Size visibleScreenSize() {
    return Director::instance().getVisibleSize();
}

}  // namespace engine
