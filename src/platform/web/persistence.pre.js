// The persistent folder over IndexedDB: read back before the game starts, and written
// back after every atomic write (a rename into the folder) and every closed file there,
// so a closed tab loses nothing. One write-back at a time; changes during one start
// another when it ends. The page hiding or being left forces one at once. `changes`
// counts the changes seen and `stored` how many of them IndexedDB holds, so the page can
// tell when everything written has landed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = "/persistent";
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  const state = {busy: false, again: false, syncs: 0, lastError: null, changes: 0, stored: 0};
  Module.fdPersistence = state;
  const inside = function (p) { return typeof p === "string" && p.indexOf(dir + "/") === 0; };
  // Runs after the current task, so a write's temporary file has been renamed by then;
  // a write-back that fails (a file went away under it) is tried again.
  let scheduled = false, failures = 0;
  const sync = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(run, 0);
  };
  const changed = function () {
    state.changes++;
    sync();
  };
  const run = function () {
    scheduled = false;
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    const taking = state.changes;
    FS.syncfs(false, function (err) {
      state.busy = false;
      state.syncs++;
      if (err) {
        state.lastError = String(err);
        if (++failures <= 5) { setTimeout(sync, 100 * failures); return; }
        console.error("saving to IndexedDB failed: " + err);
      } else {
        failures = 0;
        state.stored = Math.max(state.stored, taking);
      }
      if (state.again) { state.again = false; sync(); }
    });
  };
  Module.fdSyncNow = sync;
  state.settled = function () { return !state.busy && !scheduled && state.stored === state.changes; };
  // FS has no change events outside its debug build, so its three calls that finish a
  // change are wrapped. Reading the saves back writes files too; that needs no write-back.
  let populating = true;
  const after = function (name, pathOf) {
    const inner = FS[name];
    FS[name] = function () {
      const result = inner.apply(FS, arguments);
      if (!populating && inside(pathOf.apply(null, arguments))) changed();
      return result;
    };
  };
  after("rename", function (from, to) { return to; });
  after("unlink", function (p) { return p; });
  after("close", function (stream) { return stream && stream.path; });
  // Hidden (the player switched away) or left: the game saves on its pause, then the
  // writes waiting for an idle turn land and go to IndexedDB at once. Added after the
  // game's own listener (postRun), so its pause comes first.
  const leaving = function () {
    if (Module._fd_flush_writes) Module._fd_flush_writes();
    run();
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    document.addEventListener("visibilitychange", function () { if (document.hidden) leaving(); });
    window.addEventListener("pagehide", leaving);
  });
  addRunDependency("fd-persistence");
  FS.syncfs(true, function (err) {
    if (err) console.error("reading saves from IndexedDB failed: " + err);
    populating = false;
    removeRunDependency("fd-persistence");
  });
});
