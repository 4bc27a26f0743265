/*
 * Runs particle bursts through stepped frames and checks flight, lifetime, stop actions, curves,
 * seeding and the choice of clock. MakeBurst fills in a system on an inactive object, and
 * activating that object starts the burst. Tests that change emission settings afterwards call
 * Play again, because particles already in flight were made with the old ones. Run advances the
 * whole engine, while Simulate advances one system directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

class Particles : public ::testing::Test {
  protected:
    void TearDown() override { Engine::Shutdown(); }

    // Built inactive, filled, then activated, as effect factories do.
    ParticleSystem* MakeBurst(ParticleSystemStopAction action = ParticleSystemStopAction::None) {
        GameObject* go = GameObject::Create("burst");
        // Activation bursts with whatever the fields hold at that moment, so they have to be set
        // first.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->count = 12;
        // Equal range ends and a zero spread take chance out of the burst: the particles fly
        // alike, and a test can look at the first one for the rest.
        ps->startSpeed = {100, 100};
        ps->direction = 0;
        ps->spreadAngle = 0;
        ps->gravity = {0, -100};
        ps->startLifetime = {1, 1};
        ps->startSize = {10, 10};
        ps->stopAction = action;
        go->SetActive(true);
        return ps;
    }
    static void Run(float seconds, float dt = 0.0625f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) Engine::Frame(dt);
    }
};

TEST_F(Particles, ActivationPlaysABurstThatFliesFallsAndEnds) {
    ParticleSystem* ps = MakeBurst();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    // The finer step keeps the stepped fall close to the formula, 0.5 * 100 * 0.25 = 12.5. Adding
    // up the velocity per step is off by about 0.2 here, but by about 1.6 with the default step.
    Run(0.5f, 0.0078125f);
    const auto& p = ps->particles().front();
    EXPECT_NEAR(p.position.x, 50, 1e-3f);
    EXPECT_NEAR(p.position.y, -12.5f, 0.5f);  // half g t^2, stepped
    EXPECT_NEAR(p.velocity.y, -50, 1e-3f);
    // Reaches the lifetime of exactly 1 s, at which the particles are already gone. With no stop
    // action the object stays active.
    Run(0.5f, 0.0078125f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->gameObject()->activeSelf());
}

TEST_F(Particles, DisableStopActionDeactivatesTheObjectWhenTheLastParticleDies) {
    ParticleSystem* ps = MakeBurst(ParticleSystemStopAction::Disable);
    ps->startLifetime = {0.25f, 0.75f};
    // Emits a new burst, since the changed lifetimes apply to newly made particles.
    ps->Play();
    int stopped = 0;
    ps->onStopped = [&] { ++stopped; };
    Run(0.5f);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    // Brings the total to 0.8125 s, past the longest possible life of 0.75.
    Run(0.3125f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    EXPECT_EQ(stopped, 1);
    // Reactivated (a pool's next spawn), it bursts again.
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(Particles, DestroyStopActionDestroysTheObject) {
    ParticleSystem* ps = MakeBurst(ParticleSystemStopAction::Destroy);
    // The handle can still be tested after the object is gone, which the raw pointer cannot.
    Weak<GameObject> go(ps->gameObject());
    Run(1.125f);
    EXPECT_FALSE(go);
}

TEST_F(Particles, AnExplicitStopSkipsTheStopAction) {
    ParticleSystem* ps = MakeBurst(ParticleSystemStopAction::Disable);
    Run(0.25f);
    // Without an argument, Stop removes the particles at once; Stop(false) below lets them finish.
    // Neither one triggers the Disable action.
    ps->Stop();
    EXPECT_EQ(ps->particleCount(), 0);
    // Leaves time for a wrongly delayed stop action to show itself.
    Run(1);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    ps->Play();
    ps->Stop(false);  // the particles live out their lives
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 12);
    // 0.5 + 0.625 = 1.125 s, past the lifetime of 1 s.
    Run(0.625f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
}

TEST_F(Particles, ColourAndSizeFollowTheirCurvesOverLife) {
    ParticleSystem* ps = MakeBurst();
    ps->count = 1;
    ps->gravity = {};
    ps->startSpeed = {0, 0};
    // The half alpha shows that the start colour and the gradient are multiplied: at half life 0.5
    // * 0.5 = 0.25.
    ps->startColor = Color(1, 1, 1, 0.5f);
    ps->colorOverLifetime = Gradient::Blend(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    // Goes from 1 to 3 over the life, so it is 2 at the halfway point sampled below.
    ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 3);
    ps->Play();
    ps->Simulate(0.5f);
    const VertexHelper& mesh = ps->GetMesh(1);
    ASSERT_EQ(mesh.vertCount(), 4);
    const UIVertex& v = mesh.verts()[0];
    EXPECT_NEAR(v.color.r, 0.5f, 1e-5f);
    EXPECT_NEAR(v.color.b, 0.5f, 1e-5f);
    EXPECT_NEAR(v.color.a, 0.25f, 1e-5f);
    // Twice the start size: a square 20 wide around the start point.
    EXPECT_NEAR(std::fabs(mesh.verts()[2].position.x - v.position.x), 20, 1e-4f);
    EXPECT_NEAR(std::fabs(mesh.verts()[2].position.y - v.position.y), 20, 1e-4f);
}

TEST_F(Particles, SpreadKeepsDirectionsInsideTheConeAndASeedRepeatsTheBurst) {
    ParticleSystem* ps = MakeBurst();
    ps->count = 200;
    // A spread of 60 centred on 90 allows 30 to either side, from 60 to 120 degrees.
    ps->direction = 90;
    ps->spreadAngle = 60;
    ps->startSpeed = {50, 150};
    // Play draws from the shared Random, so the seed is set directly before it, here and again for
    // the repeat.
    Random::InitState(7);
    ps->Play();
    // A copy, because the second Play replaces the system's own particles.
    std::vector<ParticleSystem::Particle> first = ps->particles();
    for (const auto& p : first) {
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * Rad2Deg;
        EXPECT_GE(angle, 60 - 1e-3f);
        EXPECT_LE(angle, 120 + 1e-3f);
        EXPECT_GE(p.velocity.magnitude(), 50 - 1e-3f);
        EXPECT_LE(p.velocity.magnitude(), 150 + 1e-3f);
    }
    Random::InitState(7);
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 200);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(ps->particles()[i].velocity, first[i].velocity);
}

TEST_F(Particles, UnscaledBurstsRunWhileGameTimeStands) {
    ParticleSystem* scaled = MakeBurst();
    ParticleSystem* unscaled = MakeBurst();
    // No new Play is needed: the running burst picks the flag up in its next frames.
    unscaled->useUnscaledTime = true;
    Time::timeScale = 0;
    Run(1.125f);
    // Its particles have not aged, so the burst is still going.
    EXPECT_TRUE(scaled->isPlaying());
    EXPECT_FALSE(unscaled->isPlaying());
}

TEST_F(Particles, ParticlesNeverCatchTouches) {
    ParticleSystem* ps = MakeBurst();
    EXPECT_FALSE(ps->raycastTarget());
}

}  // namespace
