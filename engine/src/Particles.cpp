/*
 * Simulates short-lived particles and draws the visible ones as textured quads. update() emits new
 * particles at the set rate, moves them, drops the expired ones and may take the node out of its
 * parent; draw() then derives size and colour from the life each particle has left. Both work on
 * particles_, whose length totalParticles_ caps. active_ gates emission only, so particles in
 * flight live on after stopSystem().
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// A 16x16 soft white dot, made once and kept for the whole run.
Texture2D* defaultDot()
{
    static Texture2D* dot = [] {
        constexpr int n = 16;
        std::vector<unsigned char> px(n * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                // Alpha falls linearly from centre to rim, sampled at pixel centres. Pixel (7,7)
                // has dx = dy = -0.0625 and distance 0.088, so its alpha is 232; corner (0,0) lies
                // at distance 1.33 and clamps to 0.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                px[static_cast<std::size_t>((y * n + x) * 4 + 3)] =
                    static_cast<unsigned char>(a * 255.0f);
            }
        auto* t = new Texture2D();
        t->initWithData(px.data(), n, n);
        return t;
    }();
    return dot;
}

float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// Each channel takes its own random factor, so the hue can shift as well as the brightness. Base
// 0.9 with variance 0.3 and factor 0.5 gives 1.05, which is clamped to 1.
RgbaF varied(const RgbaF& base, const RgbaF& var, float r, float g, float b, float a)
{
    return RgbaF(clamp01(base.r + var.r * r), clamp01(base.g + var.g * g),
                 clamp01(base.b + var.b * b), clamp01(base.a + var.a * a));
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create()
{
    return createHelper(new (std::nothrow) ParticleSystemQuad());
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count)
{
    auto* p = new (std::nothrow) ParticleSystemQuad();
    if (p && p->initWithTotalParticles(count))
    {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

ParticleSystemQuad::ParticleSystemQuad()
    : startColor_(1, 1, 1, 1),
      startColorVar_(0, 0, 0, 0),
      endColor_(1, 1, 1, 0),
      endColorVar_(0, 0, 0, 0)
{
}

ParticleSystemQuad::~ParticleSystemQuad()
{
    if (texture_)
        texture_->release();
}

bool ParticleSystemQuad::init()
{
    return initWithTotalParticles(totalParticles_);
}

bool ParticleSystemQuad::initWithTotalParticles(int count)
{
    if (!Node::init())
        return false;
    setTotalParticles(count);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    scheduleUpdate();
    return true;
}

// Shrinking below the live count drops the newest particles, as emitOne() appends at the back.
void ParticleSystemQuad::setTotalParticles(int count)
{
    totalParticles_ = std::clamp(count, 0, 100000);
    particles_.reserve(static_cast<std::size_t>(totalParticles_));
    if (static_cast<int>(particles_.size()) > totalParticles_)
        particles_.resize(static_cast<std::size_t>(totalParticles_));
}

// texture_ holds a reference that the destructor gives back. With none set, draw() falls back to
// defaultDot().
void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    assignRetained(texture_, texture);
}

void ParticleSystemQuad::setTexture(const std::string& file)
{
    setTexture(TextureCache::getInstance()->addImage(file));
}

void ParticleSystemQuad::resetSystem()
{
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleSystemQuad::stopSystem()
{
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

float ParticleSystemQuad::var()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

void ParticleSystemQuad::emitOne()
{
    Particle p;
    p.pos = Vec2(posVar_.x * var(), posVar_.y * var());
    const float a = (angle_ + angleVar_ * var()) * kPi / 180.0f;
    const float s = speed_ + speedVar_ * var();
    p.vel = Vec2(std::cos(a) * s, std::sin(a) * s);
    // The floor of 0.01 keeps totalLife above zero, since draw() divides by it.
    p.totalLife = std::max(0.01f, life_ + lifeVar_ * var());
    p.life = p.totalLife;
    p.startSize = std::max(0.0f, startSize_ + startSizeVar_ * var());
    // The sentinel copies the start size after its random part is added, so the particle keeps one
    // size for life and endSizeVar_ has no effect.
    p.endSize = endSize_ == START_SIZE_EQUAL_TO_END_SIZE
                    ? p.startSize
                    : std::max(0.0f, endSize_ + endSizeVar_ * var());
    p.start = varied(startColor_, startColorVar_, var(), var(), var(), var());
    p.end = varied(endColor_, endColorVar_, var(), var(), var(), var());
    particles_.push_back(p);
}

void ParticleSystemQuad::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt)
{
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0.0f))
        return;
    if (active_ && emissionRate_ > 0.0f)
    {
        // The fraction carries over between frames: rate 50 and dt 0.05 add 2.5, so with room to
        // spare two particles are born and 0.5 stays for the next update.
        emitCounter_ += dt * emissionRate_;
        while (emitCounter_ >= 1.0f && static_cast<int>(particles_.size()) < totalParticles_)
        {
            emitOne();
            emitCounter_ -= 1.0f;
        }
        // While the system is full, the backlog is held to one particle; otherwise a long full
        // spell would end in a burst once places came free.
        if (static_cast<int>(particles_.size()) >= totalParticles_)
            emitCounter_ = std::min(emitCounter_, 1.0f);
        elapsed_ += dt;
        // A negative duration never ends emission by itself.
        if (duration_ >= 0.0f && elapsed_ >= duration_)
            active_ = false;
    }
    for (Particle& p : particles_)
    {
        // Velocity is stepped before position, so gravity already bends this frame's move.
        p.vel += gravity_ * dt;
        p.pos += p.vel * dt;
        p.life -= dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.life <= 0.0f; }),
                     particles_.end());
    // Kept last because leaving the parent may end this object's life; no member is touched
    // afterwards.
    if (autoRemove_ && !active_ && particles_.empty() && getParent())
        removeFromParent();
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
                              Rgb color)
{
    if (particles_.empty() || opacity == 0)
        return;
    Texture2D* tex = texture_ ? texture_ : defaultDot();
    const Rect texRect(0, 0, static_cast<float>(tex->getPixelsWide()),
                       static_cast<float>(tex->getPixelsHigh()));
    for (const Particle& p : particles_)
    {
        const float t = 1.0f - p.life / p.totalLife;  // 0 at birth, 1 at death
        // With totalLife 2 and life 0.5, t is 0.75, so a size going from 10 to 2 is now 4.
        const float size = p.startSize + (p.endSize - p.startSize) * t;
        if (size <= 0.0f)
            continue;
        const float r = p.start.r + (p.end.r - p.start.r) * t;
        const float g = p.start.g + (p.end.g - p.start.g) * t;
        const float b = p.start.b + (p.end.b - p.start.b) * t;
        const float a = p.start.a + (p.end.a - p.start.a) * t;
        const Rgb tint(static_cast<uint8>(clamp01(r) * color.r),
                       static_cast<uint8>(clamp01(g) * color.g),
                       static_cast<uint8>(clamp01(b) * color.b));
        const uint8 o = static_cast<uint8>(clamp01(a) * static_cast<float>(opacity));
        if (o == 0)
            continue;
        const AffineTransform at = toWorld.concat(
            AffineTransform::translation(p.pos.x - size * 0.5f, p.pos.y - size * 0.5f));
        renderer.drawQuad(tex, texRect, at, Size(size, size), tint, o, false, false, additive_);
    }
}
}  // namespace engine
