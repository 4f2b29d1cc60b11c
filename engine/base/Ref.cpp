#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace engine {
namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}
}  // namespace

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pool().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may autorelease new objects (a destructor creating something),
    // so swap the list out first.
    while (!pool().empty()) {
        std::vector<Ref*> objects;
        objects.swap(pool());
        for (Ref* o : objects) o->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) {
    const auto& p = pool();
    return std::find(p.begin(), p.end(), object) != p.end();
}

}  // namespace engine
