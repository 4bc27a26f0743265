#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/fx/Gradient.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A random pick between two values, both included (the engine's Random, so a seed
// reproduces a burst).
struct MinMax {
    float min = 0;
    float max = 0;
    float Pick() const;
};

// What a burst does to its object once its last particle has died.
enum class ParticleSystemStopAction { None, Disable, Destroy };

// A burst of sprite particles drawn as part of the UI, in the local space of its
// RectTransform: all particles leave at once (from a disc of shapeRadius), fly along
// directions spread around `direction`, fall with gravity, turn, change colour and size
// over their life and die. A burst plays from Play until its last particle is gone; then
// onStopped runs and the stop action applies (Disable lets a pooled effect go back to
// its pool). With playOnAwake it plays whenever its object is activated, so factories
// set the fields while the object is still inactive.
class ParticleSystem : public Graphic {
  public:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        float rotation = 0;
        float rotationSpeed = 0;
    };

    ParticleSystem();

    // Authored settings.
    int count = 20;
    MinMax startSpeed{100, 300};    // units per second
    float direction = 90;           // degrees from +x, counter-clockwise
    float spreadAngle = 360;        // full width of the cone of directions, degrees
    float shapeRadius = 0;          // particles start within this disc
    Vector2 gravity{0, -600};       // units per second squared
    MinMax startLifetime{0.5f, 1};  // seconds
    MinMax startSize{20, 40};       // units
    MinMax startRotation{0, 0};     // degrees
    MinMax rotationSpeed{0, 0};     // degrees per second
    Color startColor = Color::white();
    Gradient colorOverLifetime;       // empty: unchanged
    AnimationCurve sizeOverLifetime;  // multiplier over the normalised age; empty: 1
    std::shared_ptr<Sprite> sprite;   // null: flat squares
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    std::function<void()> onStopped;

    // Clears what is left and emits a fresh burst.
    void Play();
    // Stops the burst without its stop action; clear removes the particles at once,
    // otherwise they live out their lives.
    void Stop(bool clear = true);
    void Clear();
    // Adds n particles to the running burst.
    void Emit(int n);
    // Advances the particles by dt seconds (the engine does this every frame).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;

  private:
    void Finish();
    std::vector<Particle> particles_;
    bool playing_ = false;
};

}  // namespace engine
