#pragma once
// A point-sprite particle emitter configured in code (fireworks and the like).
//
// While active, the system emits `emissionRate` particles per second (up to
// `totalParticles` alive at once) for `duration` seconds (DURATION_INFINITY: until
// stopped). Each particle starts at the emitter (± posVar) with a speed and an
// angle (± their variances), falls under `gravity`, and fades from its start
// colour to its end colour over its life. Particles live in the system node's own
// space and move with it. The system advances in its scheduled per-frame update,
// so pausing the node holds it. Variances come from the system's own generator,
// never from the game's random numbers.
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Types.h"

namespace engine {
class Texture2D;

class ParticleSystemQuad : public Node
{
public:
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;

    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int count);

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    bool init() override;
    bool initWithTotalParticles(int count);

    // Starts emitting again from the beginning (particles alive are dropped).
    void resetSystem();
    // Stops emitting; particles alive run out their life.
    void stopSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    // Removes the node from its parent once it has stopped and no particle is left.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float s) { life_ = s; }
    float getLife() const { return life_; }
    void setLifeVar(float s) { lifeVar_ = s; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float s) { speed_ = s; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float s) { speedVar_ = s; }
    // Degrees, anticlockwise from the x axis.
    void setAngle(float a) { angle_ = a; }
    void setAngleVar(float a) { angleVar_ = a; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartSizeVar(float s) { startSizeVar_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    void setEndSizeVar(float s) { endSizeVar_ = s; }
    void setStartColor(const RgbaF& c) { startColor_ = c; }
    const RgbaF& getStartColor() const { return startColor_; }
    void setStartColorVar(const RgbaF& c) { startColorVar_ = c; }
    void setEndColor(const RgbaF& c) { endColor_ = c; }
    const RgbaF& getEndColor() const { return endColor_; }
    void setEndColorVar(const RgbaF& c) { endColorVar_ = c; }
    const RgbaF& getEndColorVar() const { return endColorVar_; }
    void setBlendAdditive(bool on) { additive_ = on; }
    bool isBlendAdditive() const { return additive_; }

    // The picture of every particle (default: a soft white dot).
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_; }

    // Seeds the variance generator (runs repeat exactly with the same seed).
    void setRandomSeed(unsigned seed) { rng_.seed(seed); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Rgb color) override;

    struct Particle
    {
        Vec2 pos;
        Vec2 vel;
        float life = 0.0f;
        float totalLife = 1.0f;
        float startSize = 0.0f;
        float endSize = 0.0f;
        RgbaF start;
        RgbaF end;
    };
    const std::vector<Particle>& getParticles() const { return particles_; }

private:
    float var();  // uniform in [-1, 1]
    void emitOne();

    std::vector<Particle> particles_;
    int totalParticles_ = 200;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 50.0f;
    float life_ = 1.0f;
    float lifeVar_ = 0.25f;
    Vec2 gravity_;
    float speed_ = 100.0f;
    float speedVar_ = 30.0f;
    float angle_ = 90.0f;
    float angleVar_ = 360.0f;
    Vec2 posVar_;
    float startSize_ = 12.0f;
    float startSizeVar_ = 4.0f;
    float endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
    float endSizeVar_ = 0.0f;
    RgbaF startColor_;
    RgbaF startColorVar_;
    RgbaF endColor_;
    RgbaF endColorVar_;
    bool additive_ = true;
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    Texture2D* texture_ = nullptr;
    std::minstd_rand rng_{12345u};
};
}  // namespace engine
