#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "services/SoundInfoType.h"

// One row of the sound table: a kind and the clip it plays.
struct AudioStruct {
    SoundInfoType nameType = SoundInfoType::NORMAL_CLICK;
    std::shared_ptr<engine::AudioClip> clip;

    SoundInfoType NameType() const { return nameType; }
    const std::shared_ptr<engine::AudioClip>& Clip() const { return clip; }
};
