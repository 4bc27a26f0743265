/*
 * Checks that warm-up renders one clip per call, and none while the device is closed, the sound is
 * switched off or no switch store is set. Progress is measured by counting unrendered clips in a
 * table both tests share, so the first test needs to run before the second has rendered them all.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "services/SoundManager.h"
#include "startup/SoundWarmup.h"

using namespace engine;

namespace {

int Unrendered() {
    int n = 0;
    for (const AudioStruct& a : SoundManager::SynthesisedTable())
        if (a.clip && !a.clip->rendered()) ++n;
    return n;
}

// Swaps the global store's load function for one scope. The member initialiser copies the old
// store before the constructor body changes it, and the destructor restores it even when a failed
// ASSERT leaves the test early.
struct SwitchStoreScope {
    SoundManager::SwitchStore saved = SoundManager::switchStore;
    explicit SwitchStoreScope(bool sfx) {
        SoundManager::switchStore.load = [sfx](bool& s, bool& v) {
            s = sfx;
            v = true;
        };
    }
    ~SwitchStoreScope() { SoundManager::switchStore = saved; }
};

}  // namespace

TEST(SoundWarmup, SynthesisesNothingWhereNothingCanBeHeard) {
    const int before = Unrendered();
    ASSERT_GT(before, 0);
    {
        SwitchStoreScope on(true);
        ASSERT_FALSE(AudioDevice::isOpen());
        EXPECT_FALSE(SoundWarmup::Step()) << "no device";
    }
    ASSERT_TRUE(AudioDevice::Open(true));
    {
        SwitchStoreScope off(false);
        EXPECT_FALSE(SoundWarmup::Step()) << "the player turned the sound off";
    }
    SoundManager::SwitchStore saved = SoundManager::switchStore;
    SoundManager::switchStore = {};
    EXPECT_FALSE(SoundWarmup::Step()) << "the profile is not up yet";
    SoundManager::switchStore = saved;
    AudioDevice::Close();
    EXPECT_EQ(Unrendered(), before);
}

TEST(SoundWarmup, MakesOneClipACallUntilAllAreReadyForTheirFirstPlay) {
    ASSERT_TRUE(AudioDevice::Open(true));
    SwitchStoreScope on(true);
    int left = Unrendered();
    while (left > 0) {
        ASSERT_TRUE(SoundWarmup::Step());
        EXPECT_EQ(Unrendered(), left - 1);
        left = Unrendered();
    }
    EXPECT_FALSE(SoundWarmup::Step());
    for (const AudioStruct& a : SoundManager::SynthesisedTable())
        EXPECT_NE(a.clip->chunk(), nullptr) << a.clip->name;
    AudioDevice::Close();
}
