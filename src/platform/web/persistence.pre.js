// The persistent folder over IndexedDB: read back before the game starts, and written
// back after every atomic write (a rename into the folder) and every closed file there,
// so a closed tab loses nothing. One write-back at a time; changes during one start
// another when it ends. The page hiding forces one too.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = "/persistent";
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  const state = {busy: false, again: false, syncs: 0, lastError: null};
  Module.fdPersistence = state;
  const inside = function (p) { return typeof p === "string" && p.indexOf(dir + "/") === 0; };
  const sync = function () {
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    FS.syncfs(false, function (err) {
      state.busy = false;
      state.syncs++;
      if (err) { state.lastError = String(err); console.error("saving to IndexedDB failed: " + err); }
      if (state.again) { state.again = false; sync(); }
    });
  };
  Module.fdSyncNow = sync;
  FS.trackingDelegate["onMovePath"] = function (from, to) { if (inside(to)) sync(); };
  FS.trackingDelegate["onCloseFile"] = function (p) { if (inside(p)) sync(); };
  FS.trackingDelegate["onDeletePath"] = function (p) { if (inside(p)) sync(); };
  document.addEventListener("visibilitychange", function () { if (document.hidden) sync(); });
  addRunDependency("fd-persistence");
  FS.syncfs(true, function (err) {
    if (err) console.error("reading saves from IndexedDB failed: " + err);
    removeRunDependency("fd-persistence");
  });
});
