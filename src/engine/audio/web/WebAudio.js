// Web Audio for the browser build: one AudioContext, buffers and voices by id. Browsers
// start the context suspended until the page is touched (web/index.html resumes it);
// sounds asked for before that are dropped rather than piled up for the first touch.
mergeInto(LibraryManager.library, {
  fd_audio_open: function () {
    const Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    if (!Module.fdAudio) {
      try {
        Module.fdAudio = {ctx: new Ctx(), buffers: new Map(), voices: new Map(), next: 1};
      } catch (e) {
        console.error("audio off: " + e);
        return 0;
      }
    }
    return Module.fdAudio.ctx.sampleRate | 0;
  },
  fd_audio_close: function () {
    const a = Module.fdAudio;
    if (!a) return;
    a.voices.forEach(function (v) { try { v.src.stop(); } catch (e) {} });
    a.ctx.close();
    Module.fdAudio = null;
  },
  fd_audio_buffer: function (samples, frames, channels, rate) {
    const a = Module.fdAudio;
    if (!a || frames <= 0) return 0;
    const buf = a.ctx.createBuffer(channels, frames, rate);
    const all = HEAPF32.subarray(samples >> 2, (samples >> 2) + frames * channels);
    for (let c = 0; c < channels; ++c) {
      const out = buf.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = all[i * channels + c];
    }
    const id = a.next++;
    a.buffers.set(id, buf);
    return id;
  },
  fd_audio_free: function (id) {
    const a = Module.fdAudio;
    if (!a) return;
    a.buffers.delete(id);
    // The library preprocessor mangles destructuring, hence forEach.
    a.voices.forEach(function (v, vid) {
      if (v.buffer !== id) return;
      try { v.src.stop(); } catch (e) {}
      a.voices.delete(vid);
    });
  },
  fd_audio_play: function (id, volume, loop) {
    const a = Module.fdAudio;
    if (!a || a.ctx.state !== "running") return 0;
    const buf = a.buffers.get(id);
    if (!buf) return 0;
    const src = a.ctx.createBufferSource();
    const gain = a.ctx.createGain();
    src.buffer = buf;
    src.loop = !!loop;
    gain.gain.value = volume;
    src.connect(gain).connect(a.ctx.destination);
    const vid = a.next++;
    a.voices.set(vid, {src: src, gain: gain, buffer: id});
    src.onended = function () { a.voices.delete(vid); };
    src.start();
    return vid;
  },
  fd_audio_playing: function (vid) {
    return Module.fdAudio && Module.fdAudio.voices.has(vid) ? 1 : 0;
  },
  fd_audio_volume: function (vid, volume) {
    const v = Module.fdAudio && Module.fdAudio.voices.get(vid);
    if (v) v.gain.gain.value = volume;
  },
  fd_audio_stop: function (vid) {
    const a = Module.fdAudio;
    const v = a && a.voices.get(vid);
    if (!v) return;
    try { v.src.stop(); } catch (e) {}
    a.voices.delete(vid);
  },
  fd_audio_voices: function () {
    return Module.fdAudio ? Module.fdAudio.voices.size : 0;
  },
});
