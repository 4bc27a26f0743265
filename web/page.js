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
  let resolveReady, started = false;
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
      started = true;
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

  // The frame loop can be held and run a given number of frames, so a test or a tool sees
  // the game at an exact frame (with ?fixed-dt, an exact moment of game time) however
  // fast the browser draws. Held, the browser keeps asking for frames and the game skips
  // them; touches and keys that arrive meanwhile are taken by the next frame that runs.
  const loop = {held: false, budget: 0, frames: 0, waiters: [], watch: null};
  window.Module.preMainLoop = function () { return !loop.held || loop.budget > 0; };
  window.Module.postMainLoop = function () {
    loop.frames++;
    if (loop.held && loop.budget > 0) loop.budget--;
    if (loop.watch) {
      let hit = null;
      try { hit = loop.watch.test(); } catch (e) { hit = null; }
      if (hit) {
        loop.held = true;
        loop.budget = 0;
        const w = loop.watch;
        loop.watch = null;
        w.resolve(hit);
      }
    }
    if (loop.waiters.length)  // a test waiting on frames; nothing to do in play
      loop.waiters = loop.waiters.filter(function (w) {
        if (loop.frames < w.frame) return true;
        w.resolve(loop.frames);
        return false;
      });
  };
  const framesFrom = function (n) {
    return new Promise(function (resolve) {
      loop.waiters.push({frame: loop.frames + n, resolve: resolve});
    });
  };

  window.flitterdell = {
    ready: ready,
    // The state dump, or one section of it ("popups", "match", ...); null until the game
    // has started (the program's functions exist before it can run them).
    state: function (section) {
      const M = window.Module;
      if (!started) return null;
      if (section === undefined) return JSON.parse(M.UTF8ToString(M._fd_state_dump()));
      return JSON.parse(M.ccall("fd_state_section", "string", ["string"], [section]));
    },
    frameTimes: function () {
      if (!started) return null;
      return JSON.parse(window.Module.UTF8ToString(window.Module._fd_frame_times()));
    },
    clearFrameTimes: function () { window.Module._fd_frame_times_clear(); },
    // The saves: write-backs to IndexedDB, and whether everything the game has written
    // (pendingWrites still wait for an idle turn) has landed there.
    persistence: function () {
      const p = window.Module.fdPersistence;
      if (!p || !started) return null;
      const pending = window.Module._fd_pending_writes();
      return {syncs: p.syncs, lastError: p.lastError, changes: p.changes,
        stored: p.stored, pendingWrites: pending, settled: pending === 0 && p.settled()};
    },
    // Frames run since the page started; hold() stops after the current one, step(n) runs
    // n more and resolves when they have run, run() lets the loop go on its own.
    frames: function () { return loop.frames; },
    held: function () { return loop.held; },
    hold: function () { loop.held = true; loop.budget = 0; return loop.frames; },
    step: function (n) {
      loop.budget += n;
      return framesFrom(n);
    },
    run: function () { loop.held = false; loop.budget = 0; },
    // Holds the loop after the first frame for which test() gives something, and
    // resolves with it.
    holdWhen: function (test) {
      return new Promise(function (resolve) { loop.watch = {test: test, resolve: resolve}; });
    },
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
