/*
 * Checks that clips sanitise their samples and render deferred ones once, and that sources play
 * them through SDL_mixer. Sound goes from a clip's samples through chunk() to a mixer channel, and
 * chunk() gives null while no device is open. The device is shared by the whole process, so a test
 * that opens it closes it again, and the closed-device tests depend on that.
 */
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159f * 440 * i / rate);
    return AudioClip::Create("tone", std::move(s), 1, rate);
}
}  // namespace

TEST(AudioClip, KeepsItsSamplesClampedAndKnowsItsLength) {
    // Five values in two channels leave two whole frames, and 2 / 10 gives 0.2 s. Values out of
    // range go to the nearest limit and NaN becomes silence.
    auto c = AudioClip::Create("x", {0.5f, 2.f, -3.f, NAN, 0.25f}, 2, 10);
    EXPECT_EQ(c->samples(), 2);  // the odd trailing sample is dropped
    EXPECT_FLOAT_EQ(c->length(), 0.2f);
    EXPECT_EQ(c->data(), (std::vector<float>{0.5f, 1.f, -1.f, 0.f}));
}

TEST(AudioClip, ADeferredClipIsSynthesisedOnceAndOnlyWhenNeeded) {
    int renders = 0;
    auto c = AudioClip::CreateDeferred(
        "later",
        [&renders] {
            ++renders;
            return std::vector<float>{0.5f, 2.f, -3.f, 0.25f, 0.1f};
        },
        2, 10);
    EXPECT_FALSE(c->rendered());
    // On an open device chunk() would render the clip, so the zero count below holds only while it
    // is closed.
    ASSERT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(c->chunk(), nullptr);
    EXPECT_EQ(renders, 0) << "nothing can hear it: never synthesised";
    // Read, it is made, clamped like any clip, and only once.
    EXPECT_EQ(c->data(), (std::vector<float>{0.5f, 1.f, -1.f, 0.25f}));
    EXPECT_FLOAT_EQ(c->length(), 0.2f);
    c->Render();
    EXPECT_TRUE(c->rendered());
    EXPECT_EQ(renders, 1);

    int later = 0;
    auto ahead = AudioClip::CreateDeferred(
        "ahead", [&later] { return (++later, std::vector<float>(100, 0.1f)); }, 1, 100);
    ahead->Render();  // made ahead of its first play
    EXPECT_EQ(later, 1);
    EXPECT_EQ(ahead->samples(), 100);
    EXPECT_EQ(later, 1);
}

TEST(AudioDevice, DummyDriverMeansSilenceNotACrash) {
    std::vector<std::string> lines;
    // The sink refers to a local, so it is removed before the test goes on.
    Debug::SetSink([&](LogType, const std::string& m) { lines.push_back(m); });
    EXPECT_FALSE(AudioDevice::Open());
    Debug::SetSink(nullptr);
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_EQ(lines.size(), 1u);

    auto clip = Tone(0.1f);
    EXPECT_EQ(clip->chunk(), nullptr);
    auto* go = GameObject::Create("speaker");
    auto* src = go->AddComponent<AudioSource>();
    src->PlayOneShot(clip);
    src->clip = clip;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    Engine::Shutdown();
}

TEST(AudioDevice, ADeferredClipIsSynthesisedAtItsFirstPlayOnAnOpenDevice) {
    ASSERT_TRUE(AudioDevice::Open(true));
    int renders = 0;
    auto clip = AudioClip::CreateDeferred(
        "tone", [&renders] { return (++renders, std::vector<float>(2205, 0.3f)); }, 1, 22050);
    EXPECT_EQ(renders, 0);
    ASSERT_NE(clip->chunk(), nullptr);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(clip->chunk(), clip->chunk());
    EXPECT_EQ(renders, 1);
    AudioDevice::Close();
}

TEST(AudioDevice, OneShotsShareNoChannelAndMoreChannelsOpenWhenNeeded) {
    ASSERT_TRUE(AudioDevice::Open(true));
    // Two seconds outlast the loop, so no shot ends by itself before the counts are checked.
    auto clip = Tone(2);
    auto* go = GameObject::Create("speaker");
    auto* src = go->AddComponent<AudioSource>();
    int before = AudioDevice::mixChannels();
    // Eight more shots than there are channels, so reusing a busy channel would lower the playing
    // count.
    int n = before + 8;
    for (int i = 0; i < n; ++i) src->PlayOneShot(clip, 0.5f);
    EXPECT_GE(AudioDevice::mixChannels(), n);
    EXPECT_EQ(Mix_Playing(-1), n);  // every earlier shot still sounds

    src->SetVolume(0.5f);
    // Full is MIX_MAX_VOLUME, 128, so a quarter of it is 32; passing -1 reads the volume without
    // changing it.
    EXPECT_EQ(Mix_Volume(0, -1), 32);  // 0.5 * 0.5 of full
    src->SetMute(true);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    src->PlayOneShot(clip);
    EXPECT_EQ(Mix_Playing(-1), n);  // muted: nothing new starts

    src->SetMute(false);
    src->clip = clip;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_FALSE(src->isPlaying());

    Object::Destroy(go);
    Engine::Frame(1.0 / 60);  // destroying the source silences what it started
    EXPECT_EQ(Mix_Playing(-1), 0);
    Engine::Shutdown();
    AudioDevice::Close();
    // The clip outlives the device but its chunk does not, so a chunk pointer must not be kept
    // across Close().
    EXPECT_EQ(clip->chunk(), nullptr);
}
