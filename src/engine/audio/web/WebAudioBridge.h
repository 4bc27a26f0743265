/*
 * Declares the page's audio functions with C linkage, passing buffers and voices as int ids;
 * callers treat an id of zero or less as failure.
 */
#pragma once

namespace engine {

// The calls into web/WebAudio.js.
extern "C" {
int fd_audio_open();
void fd_audio_close();
int fd_audio_buffer(const float* samples, int frames, int channels, int rate);
void fd_audio_free(int buffer);
int fd_audio_play(int buffer, float volume, int loop);
int fd_audio_playing(int voice);
void fd_audio_volume(int voice, float volume);
void fd_audio_stop(int voice);
int fd_audio_voices();
}

}  // namespace engine
