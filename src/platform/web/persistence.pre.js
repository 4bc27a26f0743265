// The persistent folder over IndexedDB: read back before the game starts, and written
// back after every change that ends a write (a closed file, a rename, an unlink, a folder
// made or removed), so a closed tab loses nothing. A write-back is one transaction that is
// opened, filled and committed in the same turn of the event loop: it needs nothing more
// from the page, so one started while the page is being closed still lands. (Emscripten's
// own write-back first reads the whole store through a cursor, a turn per file; a page
// closed meanwhile drops that and every transaction queued behind it.) `changes` counts
// the changes seen and `stored` how many of them IndexedDB holds, so the page can tell
// when everything written has landed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const dir = "/persistent";
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  const state = {syncs: 0, lastError: null, changes: 0, stored: 0};
  Module.fdPersistence = state;
  const inside = function (p) { return typeof p === "string" && p.indexOf(dir + "/") === 0; };
  const parentOf = function (p) { return p.slice(0, p.lastIndexOf("/")); };
  // Paths changed since a write-back took them in, by the change that last touched them.
  const dirty = new Map();
  let scheduled = false, writing = 0, failures = 0, populating = true;

  const entryOf = function (path) {
    let entry = null;
    IDBFS.loadLocalEntry(path, function (err, e) { entry = err ? null : e; });
    return entry;
  };
  // After the current task, so a write's temporary file has been renamed by then.
  const schedule = function (delay) {
    if (scheduled) return;
    scheduled = true;
    setTimeout(writeBack, delay || 0);
  };
  const changed = function (path) {
    state.changes++;
    dirty.set(path, state.changes);
    schedule();
  };
  const failed = function (what) {
    state.lastError = String(what);
    if (++failures <= 5) { schedule(100 * failures); return; }
    console.error("saving to IndexedDB failed: " + what);
  };
  // No connection (the first open failed) or a closed one (the browser may close it, as
  // under storage pressure): a new one is opened and the write-back tried again.
  const reconnect = function (why) {
    state.lastError = why;
    if (++failures > 5) { console.error("saving to IndexedDB failed: " + why); return; }
    delete IDBFS.dbs[dir];
    IDBFS.getDB(dir, function (err) {
      if (err) failed(err);
      else schedule();
    });
  };

  // Every path that changed as it is now: a file or folder that is there is put (a folder
  // with everything in it, in case it was moved here), one that is gone is deleted with
  // everything that was under it; the folders above go along, so a file in a new folder
  // can be read back.
  const writeBack = function () {
    scheduled = false;
    if (dirty.size === 0) return;
    const db = IDBFS.dbs[dir];
    if (!db) { reconnect("no IndexedDB connection"); return; }
    let tx;
    try {
      tx = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    } catch (e) {
      if (e && e.name === "InvalidStateError") reconnect(String(e));
      else failed(e);
      return;
    }
    const store = tx.objectStore(IDBFS.DB_STORE_NAME);
    const taking = state.changes;
    const taken = new Map(dirty);
    const folders = new Set();
    // Every key under the folder: from "path/" up to, not including, "path0" ("0" follows "/").
    const below = function (path) { return IDBKeyRange.bound(path + "/", path + "0", false, true); };
    const put = function (path) {
      const entry = entryOf(path);
      if (!entry) {
        store.delete(path);
        store.delete(below(path));
        return;
      }
      store.put(entry, path);
      if (!FS.isDir(entry.mode)) return;
      store.delete(below(path));
      FS.readdir(path).forEach(function (name) {
        if (name !== "." && name !== "..") put(path + "/" + name);
      });
    };
    try {
      taken.forEach(function (n, path) {
        put(path);
        for (let up = parentOf(path); up.length > dir.length; up = parentOf(up)) folders.add(up);
      });
      folders.forEach(function (f) {
        const e = entryOf(f);
        if (e) store.put(e, f);
      });
      if (tx.commit) tx.commit();  // now, not when the page's next turn comes: it may not
    } catch (e) {
      try { tx.abort(); } catch (ignored) {}
      failed(e);
      return;
    }
    writing++;
    tx.oncomplete = function () {
      writing--;
      state.syncs++;
      failures = 0;
      state.stored = Math.max(state.stored, taking);
      taken.forEach(function (n, path) { if (dirty.get(path) === n) dirty.delete(path); });
    };
    tx.onabort = function () {  // after an error too
      writing--;
      failed(tx.error || "the transaction was aborted");
    };
  };
  state.settled = function () { return !scheduled && writing === 0 && state.stored === state.changes; };

  // FS has no change events outside its debug build, so its calls that end a change are
  // wrapped. Reading the saves back writes files too; that needs no write-back.
  const after = function (name, pathsOf) {
    const inner = FS[name];
    FS[name] = function () {
      const result = inner.apply(FS, arguments);
      if (!populating) pathsOf.apply(null, arguments).forEach(function (p) { if (inside(p)) changed(p); });
      return result;
    };
  };
  // A file closed after reading changed nothing (the access mode is the flags' low bits).
  after("close", function (stream) { return stream && (stream.flags & 3) !== 0 ? [stream.path] : []; });
  after("rename", function (from, to) { return [from, to]; });
  after("unlink", function (p) { return [p]; });
  after("mkdir", function (p) { return [p]; });
  after("rmdir", function (p) { return [p]; });

  // Hidden (the player switched away) or left: the game saves on its pause, then the
  // writes waiting for an idle turn land and go to IndexedDB at once. Added after the
  // game's own listener (postRun), so its pause comes first.
  const leaving = function () {
    if (Module._fd_flush_writes) Module._fd_flush_writes();
    writeBack();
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
