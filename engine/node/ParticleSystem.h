#pragma once
// A particle emitter in gravity mode, simulated once per frame. Particles are
// born at the emitter (plus a random offset within the position variance)
// with a speed along an angle, then move under gravity and under radial
// (away from the emitter) and tangential acceleration while their size,
// spin and colour run from start to end values over their life. Every value
// with a variance is drawn as value + variance × a random number in [-1, 1]
// from the engine's shared generator, so a seeded run repeats exactly.
//
// Emission runs at `emissionRate` particles per second, never more than
// `totalParticles` alive at once, for `duration` seconds (kDurationInfinity:
// until stopped). With auto-remove on, the emitter removes itself from its
// parent once emission has ended and the last particle has died.

#include <string>
#include <vector>

#include "engine/node/Node.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
    friend class Node;

  public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;

    // Where particles live once born.
    enum class PositionType {
        Free,      // in the world: moving the emitter leaves them behind
        Relative,  // in the parent's frame: they follow the parent, not the emitter
        Grouped,   // in the emitter's frame: they move with it
    };

    struct Particle {
        Vec2 pos;     // offset from the birth origin, emitter units
        Vec2 origin;  // birth origin (world or parent frame, by position type)
        Vec2 dir;     // velocity, units per second
        float radialAccel = 0, tangentialAccel = 0;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;  // degrees, clockwise
        float timeToLive = 0;
    };

    static ParticleSystem* createWithTotalParticles(int total);
    const char* typeName() const override { return "ParticleSystem"; }

    // Emission.
    void resetSystem();  // clears the particles and starts emitting again
    void stopSystem();   // stops emitting; living particles go on
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    double getElapsed() const { return elapsed_; }

    void setTotalParticles(int n);
    int getTotalParticles() const { return total_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setPosVar(Vec2 v) { posVar_ = v; }
    Vec2 getPosVar() const { return posVar_; }

    // Motion (gravity mode). Angles in degrees, counter-clockwise from +x.
    void setGravity(Vec2 g) { gravity_ = g; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float v) { speed_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float v) { speedVar_ = v; }
    float getSpeedVar() const { return speedVar_; }
    void setAngle(float v) { angle_ = v; }
    float getAngle() const { return angle_; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getAngleVar() const { return angleVar_; }
    void setRadialAccel(float v) { radialAccel_ = v; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float v) { radialAccelVar_ = v; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float v) { tangentialAccel_ = v; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // Life and looks.
    void setLife(float v) { life_ = v; }
    float getLife() const { return life_; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    // kStartSizeEqualToEndSize keeps each particle at its start size.
    void setEndSize(float v) { endSize_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float v) { startSpin_ = v; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float v) { startSpinVar_ = v; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float v) { endSpin_ = v; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float v) { endSpinVar_ = v; }
    float getEndSpinVar() const { return endSpinVar_; }
    // Colour components are clamped to 0..1 when a particle is born.
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }

    void setTexture(const std::string& picture);
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_; }
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const DrawState& state) override;

  protected:
    ParticleSystem() = default;
    bool init(int total);

  private:
    void addParticle(const AffineTransform& toWorld);
    float random11();

    std::vector<Particle> particles_;
    int total_ = 0;
    float emissionRate_ = 0;
    float emitCounter_ = 0;
    double elapsed_ = 0;
    float duration_ = kDurationInfinity;
    bool active_ = true;
    bool autoRemove_ = false;
    PositionType positionType_ = PositionType::Free;
    Vec2 posVar_;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float startSize_ = 10, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    Texture* texture_ = nullptr;
    bool additive_ = false;
};

// The ready-made emitters: a flower-like burst of sparkles spinning out of a
// point, and rain falling from the top edge of the screen. Both emit until
// stopped unless given a duration; change any value after creating them.
class ParticleFlower {
  public:
    static constexpr int kTotalParticles = 250;
    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(int total);
};

class ParticleRain {
  public:
    static constexpr int kTotalParticles = 1000;
    static ParticleSystem* create();
    static ParticleSystem* createWithTotalParticles(int total);
};

}  // namespace engine
