/*
 * Emits, moves and draws a burst of square particles. Play empties the list and calls Emit; Update
 * passes the frame time to Simulate, which moves the particles, drops the expired ones and calls
 * Finish when a playing burst has run empty. OnPopulateMesh then builds one quad per visible
 * particle. The playing_ flag separates a burst that ends by itself, and so reaches Finish, from
 * one that was stopped.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace engine {

float MinMax::Pick() const {
    // Equal bounds use up no random number, and swapped bounds are put in order first.
    return min == max ? min : Random::Range(std::min(min, max), std::max(min, max));
}

ParticleSystem::ParticleSystem() {
    SetRaycastTarget(false);  // effects never catch touches
}

void ParticleSystem::Play() {
    particles_.clear();
    playing_ = true;
    Emit(count);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    SetVerticesDirty();
}

void ParticleSystem::Emit(int n) {
    // Without the max, a negative n would wrap to a huge unsigned size in the sum.
    particles_.reserve(particles_.size() + std::max(0, n));
    for (int i = 0; i < n; ++i) {
        Particle p;
        // The spread is centred on direction: 90 with a spreadAngle of 60 gives angles from 60 to
        // 120 degrees.
        const float angle = (direction + Random::Range(-0.5f, 0.5f) * spreadAngle) * Deg2Rad;
        const Vector2 dir{std::cos(angle), std::sin(angle)};
        // A disc's area grows with the square of its radius, so a plain random radius would crowd
        // the centre. With the square root, a pick of 0.25 lands at half the radius.
        if (shapeRadius > 0) {
            // Uniform over the disc.
            const float r = shapeRadius * std::sqrt(Random::value());
            const float a = Random::Range(0.0f, 2 * kPi);
            p.position = {r * std::cos(a), r * std::sin(a)};
        }
        p.velocity = dir * startSpeed.Pick();
        // The floor keeps the division age / lifetime in OnPopulateMesh away from zero.
        p.lifetime = std::max(1e-4f, startLifetime.Pick());
        p.size = startSize.Pick();
        p.rotation = startRotation.Pick();
        p.rotationSpeed = rotationSpeed.Pick();
        particles_.push_back(p);
    }
    if (n > 0) SetVerticesDirty();
}

void ParticleSystem::Simulate(float dt) {
    // A Play that emitted nothing ends here, on the next step, rather than inside Play itself.
    if (particles_.empty()) {
        if (playing_) Finish();
        return;
    }
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move uses the new speed: from 100 up with
        // gravity -600 and dt 0.1, velocity becomes 40 and the particle rises 4.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    SetVerticesDirty();
    if (particles_.empty() && playing_) Finish();
}

void ParticleSystem::Finish() {
    playing_ = false;
    // onStopped may destroy this component, so no member may be touched after it until the weak
    // reference has been checked.
    const Weak<ParticleSystem> self(this);
    if (onStopped) onStopped();
    if (!self) return;
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(gameObject());
            break;
    }
}

void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    if (playOnAwake) Play();
}

// Drops the burst without going through Finish, so disabling by itself triggers neither onStopped
// nor the stop action.
void ParticleSystem::OnDisable() {
    playing_ = false;
    Clear();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::OnPopulateMesh(VertexHelper& vh) {
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    vh.SetTexture(tex);
    Rect uv{0, 0, 1, 1};
    if (tex && tex->width > 0 && tex->height > 0) {
        const Rect& px = sprite->pixelRect;
        const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
        // Pixels become fractions of the texture: a 64 pixel wide sprite in a 256 pixel wide
        // texture spans 0.25.
        uv = {px.x / tw, px.y / th, px.width / tw, px.height / th};
    }
    const Color tint = color() * startColor;
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float size =
            p.size * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
        if (size <= 0) continue;
        const Color c = tint * colorOverLifetime.Evaluate(life);
        const float h = size / 2;
        // Both terms already include the half size, so ax and ay are half edges. Size 20 at
        // rotation 0 gives ax = (10, 0) and ay = (0, 10), and the first corner is the position
        // minus (10, 10).
        const float cs = std::cos(p.rotation * Deg2Rad) * h,
                    sn = std::sin(p.rotation * Deg2Rad) * h;
        // Corners of the turned square, in the same order and uv corners as a plain rect.
        const Vector2 ax{cs, sn}, ay{-sn, cs};
        UIVertex q[4] = {{p.position - ax - ay, c, {uv.xMin(), uv.yMax()}},
                         {p.position - ax + ay, c, {uv.xMin(), uv.yMin()}},
                         {p.position + ax + ay, c, {uv.xMax(), uv.yMin()}},
                         {p.position + ax - ay, c, {uv.xMax(), uv.yMax()}}};
        vh.AddQuad(q);
    }
}

}  // namespace engine
