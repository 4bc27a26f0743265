#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

// A sound as PCM samples. The game makes its clips from float samples it synthesises; the
// clip converts them to the device's format when first played.
class AudioClip {
  public:
    // samples: interleaved when channels > 1, in [-1, 1] (clamped).
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency);
    // A clip whose samples are made only when first needed (played on an open device, or
    // read), or ahead by Render: a silent run never pays for synthesising them.
    static std::shared_ptr<AudioClip> CreateDeferred(const std::string& name,
                                                     std::function<std::vector<float>()> render,
                                                     int channels, int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const {
        return channels_ > 0 ? static_cast<int>(data().size()) / channels_ : 0;
    }  // per channel
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0; }
    const std::vector<float>& data() const;
    // Whether the samples exist yet; Render makes them now if not.
    bool rendered() const { return !render_; }
    void Render() const;

    // The mixer's copy; null when audio is silent or the clip is empty.
    Mix_Chunk* chunk();

  private:
    AudioClip() = default;
    void Release();
    void SetSamples(std::vector<float> samples) const;
    mutable std::vector<float> data_;
    mutable std::function<std::vector<float>()> render_;  // until the samples are made
    int channels_ = 1;
    int frequency_ = 44100;
    std::vector<uint8_t> pcm_;  // device format, owned here (the chunk only points at it)
    Mix_Chunk* chunk_ = nullptr;
    uint64_t deviceGen_ = 0;
};

}  // namespace engine
