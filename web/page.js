// The page around the game: the loading bar, the first touch that lets sound play, the
// service worker, and window.flitterdell for tests and tools.
(function () {
  "use strict";
  const loading = document.getElementById("loading");
  const clip = loading.querySelector(".fill-clip");
  const status = document.getElementById("status");
  const parts = {download: 0, sprites: 0};
  const show = function () {
    const f = Math.max(0, Math.min(1, parts.download * 0.7 + parts.sprites * 0.3));
    clip.style.width = "calc(var(--u) * " + (744 * f).toFixed(1) + ")";
    loading.setAttribute("aria-valuenow", String(Math.round(f * 100)));
  };
  let resolveReady;
  const ready = new Promise(function (r) { resolveReady = r; });

  window.Module = {
    canvas: document.getElementById("canvas"),
    fdProgress: function (part, fraction) { parts[part] = fraction; show(); },
    // "Downloading data... (12/34)" while game.data arrives.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m && +m[2] > 0) { parts.download = +m[1] / +m[2]; show(); }
    },
    fdStarted: function () {
      parts.download = parts.sprites = 1;
      show();
      loading.classList.add("done");
      setTimeout(function () { loading.hidden = true; }, 400);
      resolveReady();
    },
    fdFatal: function (text) {
      const f = document.getElementById("fatal");
      f.textContent = text;
      f.hidden = false;
      loading.hidden = true;
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
    onAbort: function (what) {
      window.Module.fdFatal("The game stopped (" + what + "). Reloading the page starts it again.");
    },
  };

  // Browsers keep sound off until the page is touched.
  const wake = function () {
    const a = window.Module.fdAudio;
    if (a && a.ctx.state === "suspended") a.ctx.resume();
  };
  ["pointerdown", "touchend", "keydown"].forEach(function (e) {
    window.addEventListener(e, wake, {capture: true, passive: true});
  });

  // Haptics where the browser has them (Chromium on phones); nothing where it does not.
  window.Module.fdVibrate = function (pattern) {
    if (navigator.vibrate) try { navigator.vibrate(pattern); } catch (e) {}
  };

  window.flitterdell = {
    ready: ready,
    state: function () {
      return JSON.parse(window.Module.UTF8ToString(window.Module._fd_state_dump()));
    },
    frameTimes: function () {
      return JSON.parse(window.Module.UTF8ToString(window.Module._fd_frame_times()));
    },
    clearFrameTimes: function () { window.Module._fd_frame_times_clear(); },
    persistence: function () { return window.Module.fdPersistence || null; },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("no offline copy: " + e);
      });
    });
  }
  status.textContent = "Loading…";
})();
