/*
 * Emits particles at a steady rate, moves them and draws each as one textured quad. update first
 * adds new particles, then ages and moves the whole list, newcomers included, and drops those
 * whose time is up. addParticle turns start and end values into rates per second, so update only
 * has to add. draw joins each particle's offset to a place fixed in the world, in the parent's
 * frame or on the emitter. The presets are the same system with other settings.
 */
#include "engine/node/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/node/VisibleScreen.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
uint8_t toByte(float v) {
    // Rounds to nearest: 0.5 gives 127.5 + 0.5, which is 128.
    return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int total) {
    return make<ParticleSystem>(total);
}

bool ParticleSystem::init(int total) {
    setTotalParticles(total);
    return true;
}

void ParticleSystem::setTotalParticles(int n) {
    // A negative count becomes 0. A smaller total cuts the list from its end, where the newest
    // particles are.
    total_ = std::max(n, 0);
    particles_.reserve(static_cast<size_t>(total_));
    if (particles_.size() > static_cast<size_t>(total_)) particles_.resize(total_);
}

void ParticleSystem::setTexture(const std::string& picture) {
    texture_ = picture.empty() ? nullptr : TextureCache::get(picture);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Needed on each entry, since cleanup switches the update off.
    scheduleUpdate();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

float ParticleSystem::random11() {
    const auto r = static_cast<double>(Random::engine()());
    // Maps 0 to -1 and 4294967295 to 1, both ends included.
    return static_cast<float>(r / 4294967295.0 * 2.0 - 1.0);
}

void ParticleSystem::addParticle(const AffineTransform& toWorld) {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    // Only the divisor is raised above zero. A particle with no lifetime keeps timeToLive 0 and is
    // dropped in the same update.
    const float ttl = std::max(p.timeToLive, 1e-6f);
    p.pos = {posVar_.x * random11(), posVar_.y * random11()};
    // Free fixes the birth place in the world, so a moving emitter leaves its particles behind.
    // Relative fixes it in the parent's frame, so particles follow the parent but not the
    // emitter's own moves. Grouped needs no origin because draw uses the emitter's current
    // transform.
    switch (positionType_) {
        case PositionType::Free:
            p.origin = toWorld.apply({0, 0});
            break;
        case PositionType::Relative:
            p.origin = getPosition();
            break;
        case PositionType::Grouped:
            break;
    }

    auto color = [&](Color4F base, Color4F var) {
        const float r = random11(), g = random11(), b = random11(), a = random11();
        return Color4F{clamp01(base.r + var.r * r), clamp01(base.g + var.g * g),
                       clamp01(base.b + var.b * b), clamp01(base.a + var.a * a)};
    };
    p.color = color(startColor_, startColorVar_);
    const Color4F end = color(endColor_, endColorVar_);
    // Change per second: going from 1 to 0 over 4 seconds is -0.25.
    p.deltaColor = {(end.r - p.color.r) / ttl, (end.g - p.color.g) / ttl, (end.b - p.color.b) / ttl,
                    (end.a - p.color.a) / ttl};

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    if (endSize_ != kStartSizeEqualToEndSize) {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());
        p.deltaSize = (endSize - p.size) / ttl;
    }
    p.rotation = startSpin_ + startSpinVar_ * random11();
    const float endSpin = endSpin_ + endSpinVar_ * random11();
    p.deltaRotation = (endSpin - p.rotation) / ttl;

    const float angle = (angle_ + angleVar_ * random11()) * kDegToRad;
    const float speed = speed_ + speedVar_ * random11();
    // The angle runs counter-clockwise from the x axis, so 90 degrees points up; the particle's
    // own rotation is drawn clockwise.
    p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        if (emissionRate_ > 0) {
            const float interval = 1.0f / emissionRate_;
            const int total = total_;
            // Time is gathered only while there is room, so a full system doesn't save up a burst.
            // At rate 20 the interval is 0.05; a step of 0.12 emits two and keeps 0.02.
            if (getParticleCount() < total) emitCounter_ += dt;
            if (getParticleCount() < total && emitCounter_ > interval) {
                const AffineTransform toWorld = nodeToWorldTransform();
                while (getParticleCount() < total && emitCounter_ > interval) {
                    addParticle(toWorld);
                    emitCounter_ -= interval;
                }
            }
        }
        elapsed_ += dt;
        // The tolerance absorbs rounding in the summed time. The check follows emission, so the
        // last step still emits.
        if (duration_ != kDurationInfinity && elapsed_ + 1e-6 >= duration_) stopSystem();
    }

    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        Vec2 radial{0, 0};
        const float len = p.pos.length();
        // pos is the offset from the origin, so radial points away from it. At zero length there
        // is no direction, and the radial and tangential pulls vanish.
        if (len > 0) radial = {p.pos.x / len, p.pos.y / len};
        // This is radial turned 90 degrees counter-clockwise: (1, 0) gives (0, tangentialAccel).
        const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
        const Vec2 accel = radial * p.radialAccel + tangential + gravity_;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());

    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        // This may drop the last reference and destroy the system, so no member may be touched
        // afterwards.
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(RenderQueue& queue, const DrawState& s) {
    if (particles_.empty()) return;
    const AffineTransform& w = s.world;
    // Particle offsets turn with the emitter's current scale and rotation.
    auto linear = [&](Vec2 v) { return Vec2{w.a * v.x + w.c * v.y, w.b * v.x + w.d * v.y}; };
    AffineTransform parentWorld;
    // The world transform is the parent's times the node's own, so multiplying by the inverse of
    // the latter leaves the parent's.
    if (positionType_ == PositionType::Relative)
        parentWorld = w.concat(nodeToParentTransform().inverse());
    // s.opacity holds the ancestors' part only; the emitter's own is multiplied in here.
    const float opacity = s.opacity * (getOpacity() / 255.0f);
    const BlendMode blend = additive_ ? BlendMode::Additive : BlendMode::Normal;
    for (const Particle& p : particles_) {
        Vec2 center;
        switch (positionType_) {
            case PositionType::Free:
                center = p.origin + linear(p.pos);
                break;
            case PositionType::Relative:
                center = parentWorld.apply(p.origin) + linear(p.pos);
                break;
            case PositionType::Grouped:
                center = w.apply(p.pos);
                break;
        }
        const float half = p.size * 0.5f;
        const float rad = p.rotation * kDegToRad;
        const float cs = std::cos(rad), sn = std::sin(rad);
        // Clockwise rotation of the corner offsets.
        auto corner = [&](float x, float y) { return linear({x * cs + y * sn, -x * sn + y * cs}); };
        const uint8_t r = toByte(p.color.r), g = toByte(p.color.g), b = toByte(p.color.b),
                      a = toByte(p.color.a * opacity);
        auto vert = [&](float x, float y, float u, float v) {
            const Vec2 q = center + corner(x, y);
            return Vertex{q.x, q.y, u, v, r, g, b, a};
        };
        // The lower corners take v = 1 and the upper ones v = 0, as v runs down the picture.
        queue.addQuad(texture_, blend,
                      Quad{vert(-half, -half, 0, 1), vert(half, -half, 1, 1),
                           vert(-half, half, 0, 0), vert(half, half, 1, 0)});
    }
}

// ---- presets ----

ParticleSystem* ParticleFlower::create() {
    return createWithTotalParticles(kTotalParticles);
}

ParticleSystem* ParticleFlower::createWithTotalParticles(int total) {
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(total);
    if (!p) return nullptr;
    const Size screen = visibleScreenSize();
    p->setDuration(ParticleSystem::kDurationInfinity);
    p->setPosition(screen.width / 2, screen.height / 2);
    p->setGravity({0, 0});
    p->setSpeed(80);
    p->setSpeedVar(10);
    p->setRadialAccel(-60);
    p->setTangentialAccel(15);
    p->setAngle(90);
    p->setAngleVar(360);
    p->setLife(4);
    p->setLifeVar(1);
    p->setStartSize(30);
    p->setStartSizeVar(10);
    p->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    p->setStartColor({0.5f, 0.5f, 0.5f, 1});
    // With a base of 0.5 this spread covers 0 to 1 in each colour channel, while alpha stays at 1.
    p->setStartColorVar({0.5f, 0.5f, 0.5f, 0});
    p->setEndColor({0, 0, 0, 1});
    p->setEndColorVar({0, 0, 0, 0});
    // Births matched to the lifetime keep the count near the total: 200 particles living 4 seconds
    // need 50 a second. setLife must come first, since getLife is read here.
    p->setEmissionRate(static_cast<float>(total) / p->getLife());
    p->setBlendAdditive(true);
    return p;
}

ParticleSystem* ParticleRain::create() {
    return createWithTotalParticles(kTotalParticles);
}

ParticleSystem* ParticleRain::createWithTotalParticles(int total) {
    ParticleSystem* p = ParticleSystem::createWithTotalParticles(total);
    if (!p) return nullptr;
    const Size screen = visibleScreenSize();
    p->setDuration(ParticleSystem::kDurationInfinity);
    // A line along the top edge of the screen.
    p->setPosition(screen.width / 2, screen.height);
    // Half the width either way from the middle spans 0 to screen.width, and the zero keeps y on
    // the edge.
    p->setPosVar({screen.width / 2, 0});
    p->setGravity({10, -10});
    p->setSpeed(130);
    p->setSpeedVar(30);
    p->setAngle(-90);
    p->setAngleVar(5);
    p->setRadialAccelVar(1);
    p->setTangentialAccelVar(1);
    p->setLife(4.5f);
    p->setStartSize(4);
    p->setStartSizeVar(2);
    p->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    p->setStartSpinVar(30);
    p->setEndSpinVar(90);
    p->setStartColor({1, 1, 1, 1});
    p->setStartColorVar({0, 0, 0, 0.2f});
    p->setEndColor({1, 1, 1, 0.5f});
    p->setEndColorVar({0, 0, 0, 0});
    // With 4.5 seconds of life, about 20 * 4.5 = 90 drops are alive once births and deaths
    // balance, if the total allows it.
    p->setEmissionRate(20);
    p->setBlendAdditive(false);
    return p;
}

}  // namespace engine
