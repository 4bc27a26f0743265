// The browser build in headless Chromium as a phone (390 x 844, device pixel ratio 3,
// touch): the splash, the match, a touch drag of a piece onto cells where it fits, the
// board against the desktop build doing the same drag, a busy autoplayed match for frame
// times and a popup, the saved match coming back, drops by touch, saves that survive a
// reload and a tab stopped right after a drop, a reload with the network off (the service
// worker's copy), and the back gesture on a popup. Screenshots and measurements go to
// OUT, and what the test saw when a check fails to OUT/failure-N.json.
//
// Every wait is on the game: frames run (with a fixed frame time, game time), its state,
// its saves landing. Drags hold the frame loop and run it frame by frame, so each touch
// lands in a known frame however loaded the machine is, and the desktop build repeats
// the drag frame for frame.
//
//   node phone-test.js URL OUT NATIVE_BINARY
"use strict";
const fs = require("fs");
const path = require("path");
const os = require("os");
const {execFileSync} = require("child_process");
const puppeteer = require("puppeteer-core");

const [url, out, native] = process.argv.slice(2);
const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const UA = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/120.0 Mobile Safari/537.36";
const SEED = "seed=1&fixed-dt=0.0166";
const failures = [];
const report = {};

// A failed check keeps what the test saw (details) in OUT/failure-N.json.
function check(ok, what, details) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) {
    failures.push(what);
    if (details) {
      const file = path.join(out, "failure-" + failures.length + ".json");
      fs.writeFileSync(file, JSON.stringify({check: what, ...details}, null, 1) + "\n");
      console.log("     what the test saw: " + file);
    }
  }
  return ok;
}
async function openPhone(browser) {
  const context = await browser.createBrowserContext();
  return {context, page: await openPhoneIn(context)};
}

// A new tab of the same browser profile.
async function openPhoneIn(context) {
  const page = await context.newPage();
  await page.emulate({viewport: PHONE, userAgent: UA});
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error") console.log("console error: " + m.text());
  });
  // Counts the touch events the page has been given, so a step of the game runs only
  // once the touch sent before it has arrived.
  await page.evaluateOnNewDocument(() => {
    window.fdTouchEvents = 0;
    for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
      window.addEventListener(type, () => { window.fdTouchEvents++; }, {capture: true, passive: true});
  });
  return page;
}

// Waits for the game to run n more frames: with a fixed frame time that is game time, as
// the desktop's script "wait" counts it, however slowly the browser draws.
async function frames(page, n) {
  const start = await page.evaluate(() => window.flitterdell.frames());
  await page.waitForFunction((t) => window.flitterdell.frames() >= t,
    {polling: 50, timeout: 180000}, start + n);
}

// The frame loop held (no frame runs until step) and run frame by frame.
const hold = (page) => page.evaluate(() => window.flitterdell.hold());
const step = (page, n) => page.evaluate((k) => window.flitterdell.step(k), n);
const run = (page) => page.evaluate(() => window.flitterdell.run());

// Everything the game has written has landed in IndexedDB.
const saved = (page) => page.waitForFunction(() => {
  const p = window.flitterdell.persistence();
  return p && p.settled;
},
  {polling: 50, timeout: 60000});

// The state dump as the native game's --dump-state writes it.
const state = (page) => page.evaluate(() => window.flitterdell.state());

async function waitForMatch(page, timeout = 180000) {
  await page.evaluate(() => window.flitterdell.ready);
  await page.waitForFunction(() => {
    const s = window.flitterdell.state();
    return s && s.board && s.tray && s.tray.length > 0 && s.cellCenters;
  }, {polling: "raf", timeout});
  return page.evaluate(() => performance.now());
}

// Canvas units (1080 wide, y from the top) to CSS pixels on this page.
async function unitsToCss(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    return c.width / 1080 / (c.width / c.getBoundingClientRect().width);
  });
}

// The first tray piece with an anchor where every tile lands on an empty cell, the lower
// half of the board first; while the tutorial teaches a drop, the piece and the cell it
// asks for.
function planDrop(s) {
  const cells = s.board.cells;
  const t = s.tutorial;
  const taught = t && t.isShowTutorial && t.curPassCondition === "PUT_ON_BOARD";
  const half = Math.floor(cells.length / 2);
  const rows = [];
  for (let r = half; r < cells.length; ++r) rows.push(r);
  for (let r = 0; r < half; ++r) rows.push(r);
  for (let i = 0; i < s.tray.length; ++i) {
    const p = s.tray[i];
    if (!p.active || (taught && i !== t.groupTileCanDrag)) continue;
    const g = p.grid, h = g.length, w = g[0].length;
    for (const r of taught ? [t.rowAccept] : rows) {
      if (r + h > cells.length) continue;
      for (let c = taught ? t.colAccept : 0; c + w <= cells[0].length; ++c) {
        let fits = true;
        for (let y = 0; y < h && fits; ++y)
          for (let x = 0; x < w && fits; ++x)
            if (g[y][x] > 0 && cells[r + y][c + x] !== 0) fits = false;
        if (!fits) continue;
        // The middle of the cells under the piece's box.
        let tx = 0, ty = 0;
        for (let y = 0; y < h; ++y)
          for (let x = 0; x < w; ++x) {
            tx += s.cellCenters[r + y][c + x][0];
            ty += s.cellCenters[r + y][c + x][1];
          }
        return {piece: i, row: r, col: c, from: p.center, to: [tx / (w * h), ty / (w * h)],
          otherFinger: s.cellCenters[0][0]};
      }
    }
  }
  return null;
}

// Gives a touch event and waits until the page has seen it, so two events never land in
// one frame.
async function sendTouch(page, cdp, type, touchPoints) {
  const seen = await page.evaluate(() => window.fdTouchEvents);
  await cdp.send("Input.dispatchTouchEvent", {type, touchPoints});
  await page.waitForFunction((n) => window.fdTouchEvents > n, {polling: 10, timeout: 30000}, seen);
}

// A finger drag through the DevTools touch events, in canvas units, with the game held
// and run frame by frame in between, so every touch lands in a known frame whatever the
// machine's load: down, 0.1 s, the path a frame a step, 0.3 s for the piece to catch up
// with the finger, up, and 2.5 s for the drop, its clears and their flights. Each step
// keeps the frame it was given after, so the desktop build can repeat the same drag
// frame for frame. The game stays held at the end, on the state returned; settle sets
// the frames after the release.
async function drag(page, cdp, scale, plan, withSecondFinger, settle = 150) {
  const steps = [];
  steps.startFrame = await hold(page);
  let frame = steps.startFrame;
  const point = (u, id) => ({x: u[0] * scale, y: u[1] * scale, id});
  const send = (type, touchPoints) => sendTouch(page, cdp, type, touchPoints);
  const frames = async (n) => {
    if (n <= 0) return;
    await step(page, n);
    frame += n;
  };
  const touch = async (kind, type, u, points) => {
    await send(type, points);
    steps.push([kind, u.slice(), frame]);
  };
  // A second finger comes down on the board's top-left corner and lifts again mid-drag,
  // as a player's other hand might.
  const other = plan.otherFinger;
  let at = plan.from.slice();
  await touch("press", "touchStart", at, [point(at, 1)]);
  await frames(6);
  // Follow the piece: it may ride above the finger, so aim by where it really is.
  for (let pass = 0; pass < 4; ++pass) {
    const s = await state(page);
    const piece = s.tray[plan.piece].center;
    const dx = plan.to[0] - piece[0], dy = plan.to[1] - piece[1];
    if (pass > 0 && Math.hypot(dx, dy) < 4) break;
    const n = pass === 0 ? 12 : 4;
    const start = at.slice();
    for (let k = 1; k <= n; ++k) {
      at = [start[0] + dx * k / n, start[1] + dy * k / n];
      await touch("move", "touchMove", at, [point(at, 1)]);
      await frames(1);
      if (withSecondFinger && pass === 0 && k === n / 2) {
        await touch("press2", "touchStart", other, [point(at, 1), point(other, 2)]);
        await frames(3);
        await touch("release2", "touchEnd", other, [point(at, 1)]);
      }
    }
    await frames(18);
  }
  await touch("release", "touchEnd", at, []);
  await frames(settle);
  steps.endFrame = frame;
  return {steps, after: await state(page)};
}

// Runs the held game a frame at a time until the popups hold still for three frames with
// something on them shown (at most two seconds of frames), for the screenshot.
async function settlePopup(page) {
  let last = null, still = 0;
  for (let k = 0; k < 120 && still < 3; ++k) {
    await step(page, 1);
    const objs = (await state(page)).scene.filter((o) => o.path.startsWith("Canvas/PopupLayer/"));
    const now = JSON.stringify(objs.map((o) => [o.path, o.rect, o.alpha]));
    const shown = objs.some((o) => o.path.split("/").length > 3 && o.alpha >= 0.99);
    still = now === last && shown ? still + 1 : 0;
    last = now;
  }
}

// A tap on the top bar's rank icon opens the ranks; the state with them up, or null.
async function openRanks(page, cdp) {
  const s = await state(page);
  const icon = s.scene.find((o) => /\/Level\/(CurRank|NextRank)$/.test(o.path) && o.active);
  if (!icon) return null;
  const scale = await unitsToCss(page);
  const at = {x: (icon.rect.x + icon.rect.width / 2) * scale,
    y: (icon.rect.y + icon.rect.height / 2) * scale, id: 1};
  await sendTouch(page, cdp, "touchStart", [at]);
  await frames(page, 2);
  await sendTouch(page, cdp, "touchEnd", []);
  return page.waitForFunction(() => {
    const st = window.flitterdell.state();
    return st.popups.some((p) => p.type === "RANKING_SCORE") ? st : null;
  }, {polling: 50, timeout: 60000}).then((h) => h.jsonValue(), () => null);
}

// A reader of the saves in IndexedDB on a thread of its own (a worker), which goes on
// while the page's thread is kept busy; window.fdSaveReader answers "read" by reading the
// saved match and "report" with what it read and when.
function startSaveReader() {
  const code = `let result = null;
    onmessage = (e) => {
      if (e.data === "report") { postMessage(result); return; }
      if (e.data !== "read") { postMessage("up"); return; }
      const open = indexedDB.open("/persistent");
      open.onsuccess = () => {
        const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA")
          .get("/persistent/saveGame.dat");
        get.onsuccess = () => {
          result = {bytes: get.result ? Array.from(get.result.contents) : null,
            at: performance.timeOrigin + performance.now()};
        };
      };
    };`;
  const w = new Worker(URL.createObjectURL(new Blob([code], {type: "text/javascript"})));
  window.fdSaveReader = w;
  return new Promise((resolve) => { w.onmessage = resolve; w.postMessage("up?"); }).then(() => true);
}

// In the held game, with a drag released and not yet taken: one frame (the drop and its
// save, queued for an idle turn), then the tab is hidden (the game pauses, the page hands
// its writes to IndexedDB) and its thread kept busy for ms while the reader reads. Then
// the tab is shown again; what the game held (the save before the drop too, so the check
// knows the hide wrote a new one) and what the reader found.
async function hideAndStop(ms) {
  const fd = window.flitterdell, w = window.fdSaveReader;
  const file = (p) => { try { return Array.from(window.Module.FS.readFile(p)); } catch (e) { return null; } };
  const before = file("/persistent/saveGame.dat");
  await fd.step(1);
  const hide = (hidden) => {
    for (const [name, value] of [["hidden", hidden], ["visibilityState", hidden ? "hidden" : "visible"]])
      Object.defineProperty(document, name, {configurable: true, get: () => value});
    document.dispatchEvent(new Event("visibilitychange"));
  };
  hide(true);
  const saved = file("/persistent/saveGame.dat");
  const match = fd.state("match"), board = fd.state("board");
  w.postMessage("read");
  const until = performance.now() + ms;
  while (performance.now() < until) { /* no turn for the page */ }
  const stoppedUntil = performance.timeOrigin + performance.now();
  hide(false);
  const read = await new Promise((resolve) => { w.onmessage = (e) => resolve(e.data); w.postMessage("report"); });
  return {match, board, before, saved, read, stoppedUntil};
}

// The same drag in the desktop build at the phone's shape, frame for frame: each touch
// is given after the frame the browser's was, and the state is dumped after the frame
// the browser's was read after.
function nativeBoard(steps, dir, seed = "1", saves = null) {
  const data = path.join(dir, "native-data");
  fs.mkdirSync(data, {recursive: true});
  for (const [name, bytes] of Object.entries(saves || {}))
    fs.writeFileSync(path.join(data, name), Buffer.from(bytes, "base64"));
  const script = [];
  let at = 1;  // frames run when the script's first command runs (it starts after one)
  const until = (frame) => {
    if (frame > at) script.push("frames " + (frame - at));
    at = Math.max(at, frame);
  };
  for (const [kind, u, frame] of steps) {
    until(frame);
    const xy = u[0].toFixed(2) + " " + u[1].toFixed(2);
    if (kind === "press") script.push("press " + xy + " 0");
    else if (kind === "press2") script.push("press " + xy + " 1");
    else if (kind === "release2") script.push("release 1");
    else if (kind === "release") script.push("release 0");
    else {
      script.push("move " + xy + " 0.016 0");  // one frame's step
      at += 1;
    }
  }
  until(steps.endFrame);
  script.push("dump " + path.join(dir, "native-after.json"), "quit");
  fs.writeFileSync(path.join(dir, "drag.script"), script.join("\n") + "\n");
  execFileSync(native, ["--headless", "--size", "390x844", "--seed", seed, "--fixed-dt", "0.0166",
    "--data-dir", data, "--script", path.join(dir, "drag.script")],
    {stdio: "ignore", timeout: 120000});
  return JSON.parse(fs.readFileSync(path.join(dir, "native-after.json"), "utf8"));
}

// Every file of the page's persistent folder, base64, by name.
const savedFiles = (page) => page.evaluate(() => {
  const FS = window.Module.FS, out = {};
  for (const name of FS.readdir("/persistent")) {
    const p = "/persistent/" + name;
    if (name === "." || name === ".." || !FS.isFile(FS.stat(p).mode)) continue;
    let bin = "";
    for (const b of FS.readFile(p)) bin += String.fromCharCode(b);
    out[name] = btoa(bin);
  }
  return out;
});

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "fd-web-test-")),
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--autoplay-policy=no-user-gesture-required"],
  });
  try {
    let {context, page} = await openPhone(browser);
    await page.goto(url + "?" + SEED, {waitUntil: "domcontentloaded"});
    await page.screenshot({path: path.join(out, "1-loading.png")});
    await page.evaluate(() => window.flitterdell.ready);
    report.fixedStepNavigationToGameStartMs =
      Math.round(await page.evaluate(() => performance.now()));
    await frames(page, 30);
    await page.screenshot({path: path.join(out, "2-splash.png")});
    const splash = await state(page);
    check(splash.scene && splash.scene.some((o) => /Splash|Emblem|Progress/.test(o.path)),
      "the splash is on screen after loading", {splash});

    // Game time here is 1/60 s a frame whatever the browser manages, so the splash's
    // seconds take longer on a slow renderer; the busy match below is on real time.
    report.fixedStepNavigationToMatchMs = Math.round(await waitForMatch(page));
    // The tutorial lays its tiles and shows its hand before a drop may be made.
    await page.waitForFunction(() => {
      const t = window.flitterdell.state().tutorial;
      return !t || !t.isShowTutorial || (!t.locked && t.hand && t.hand.shown);
    }, {polling: 200, timeout: 120000});
    await frames(page, 30);
    await page.screenshot({path: path.join(out, "3-match.png")});
    const before = await state(page);
    check(before.board.cells.length === 8, "the match shows an 8 x 8 board");

    const nativeDir = fs.mkdtempSync(path.join(os.tmpdir(), "fd-native-"));
    execFileSync(native, ["--headless", "--size", "390x844", "--seed", "1", "--fixed-dt", "0.0166",
      "--frames", "700", "--data-dir", path.join(nativeDir, "data"), "--dump-state",
      path.join(nativeDir, "start.json")], {stdio: "ignore", timeout: 120000});
    const nativeStart = JSON.parse(fs.readFileSync(path.join(nativeDir, "start.json"), "utf8"));
    check(JSON.stringify(nativeStart.board) === JSON.stringify(before.board) &&
      JSON.stringify(nativeStart.tray.map((p) => p.grid)) === JSON.stringify(before.tray.map((p) => p.grid)),
      "the same seed deals the same board and pieces as the desktop build", {before, nativeStart});

    const plan = planDrop(before);
    if (!check(plan !== null, "a tray piece fits somewhere", {before})) throw new Error("no drop to try");
    const cdp = await page.createCDPSession();
    const {steps, after} = await drag(page, cdp, await unitsToCss(page), plan, false);
    check(JSON.stringify(after.board.cells) !== JSON.stringify(before.board.cells),
      "the touch drag put the piece on the board (" + (before.tutorial && before.tutorial.isShowTutorial ?
        "the drop the tutorial teaches" : "a free drop") + ")", {before, after, steps});
    const nativeAfter = nativeBoard(steps, fs.mkdtempSync(path.join(os.tmpdir(), "fd-native-drag-")));
    check(JSON.stringify(nativeAfter.board.cells) === JSON.stringify(after.board.cells),
      "the board after the drop is the desktop build's board after the same drag",
      {before, after, nativeAfter, steps, startFrame: steps.startFrame, endFrame: steps.endFrame});
    await page.screenshot({path: path.join(out, "4-after-drop.png")});
    await run(page);

    // A notch and a home bar (env(safe-area-inset-*), which headless Chromium leaves at
    // zero, given to the page's probe), then a turn of the phone's size: the play area
    // moves inside the insets, as on a phone.
    const safeRect = (st) => st.scene.find((o) => /(^|\/)SafeArea$/.test(o.path)).rect;
    const fullSafe = safeRect(after);
    await page.addStyleTag({content: "#safe-area { padding: 47px 0 34px 0 !important; }"});
    await page.setViewport({...PHONE, height: PHONE.height - 1});
    // The game reads the insets in the frame after the page's size changed.
    await page.waitForFunction((h) => {
      const o = window.flitterdell.state().scene.find((x) => /(^|\/)SafeArea$/.test(x.path));
      return o && o.rect.height !== h;
    }, {polling: 50, timeout: 60000}, fullSafe.height).catch(() => {});
    await frames(page, 10);
    const insetState = await state(page);
    const inset = safeRect(insetState);
    check(inset.height < fullSafe.height - 200 && inset.y > fullSafe.y,
      "the safe area's insets move the play area (" + fullSafe.height.toFixed(0) + " -> " +
      inset.height.toFixed(0) + " units high)", {fullSafe, inset});
    await page.screenshot({path: path.join(out, "4b-safe-area.png")});
    await page.setViewport(PHONE);

    // A busy match: the autoplayer drops pieces as fast as a quick player, with clears,
    // score flights and particles, through the tutorial up to its first popup.
    await page.goto(url + "?seed=3&autoplay", {waitUntil: "domcontentloaded"});
    await page.evaluate(() => window.flitterdell.ready);
    report.navigationToGameStartMs = Math.round(await page.evaluate(() => performance.now()));
    report.navigationToMatchMs = Math.round(await waitForMatch(page));
    // Frame times from 90 frames into the match (past the first frames, which rasterise
    // the match's sprites) to the first popup (the level's end, or out of space). The game is
    // held in the frame the popup came up in (the autoplayer answers popups a second
    // after they settle) and then run a frame at a time through its entrance.
    await page.evaluate(() => {
      let n = 0;
      window.fdPopupSeen = window.flitterdell.holdWhen(() => {
        if (++n === 90) window.flitterdell.clearFrameTimes();
        const popups = window.flitterdell.state("popups");
        return popups && popups.length > 0 ? {times: window.flitterdell.frameTimes(), frames: n} : null;
      });
    });
    const seen = await page.waitForFunction(() => window.flitterdell.held(),
      {polling: 200, timeout: 300000}).then(() => page.evaluate(() => window.fdPopupSeen),
      () => null);
    const withPopup = seen && await state(page);
    if (seen) report.busyMatch = {...seen.times, framesIntoMatch: seen.frames};
    report.popup = withPopup ? withPopup.popups.map((p) => p.type) : [];
    check(withPopup !== null && withPopup.popups.length > 0,
      "a popup showed: " + report.popup.join(", "), {withPopup});
    if (withPopup) await settlePopup(page);
    await page.screenshot({path: path.join(out, "5-popup.png")});
    await run(page);
    await page.waitForFunction(() => {
      const s = window.flitterdell.state();
      return s.match.level >= 2 && !(s.tutorial && s.tutorial.isShowTutorial);
    }, {polling: 500, timeout: 300000});
    // Held, so nothing new is written, until everything written is in IndexedDB.
    await hold(page);
    report.autoplayedTo = (await state(page)).match;
    await saved(page);

    // The same player comes back without the autoplayer: the saved match is there, and a
    // drop made by touch is saved on its own and survives a reload.
    await page.goto(url + "?seed=5&fixed-dt=0.0166", {waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    await page.waitForFunction(() => window.flitterdell.state().popups.length === 0,
      {polling: 200, timeout: 60000}).catch(() => {});
    await frames(page, 90);
    await hold(page);
    const resumed = await state(page);
    const saves = await savedFiles(page);
    check(resumed.match.level >= 2, "the match the autoplayer left came back (level " +
      resumed.match.level + ", " + resumed.match.moveCount + " moves)",
    {resumed, autoplayedTo: report.autoplayedTo});
    const free = planDrop(resumed);
    if (!check(free !== null, "a piece fits on the resumed board", {resumed})) throw new Error("no drop");
    const cdp2 = await page.createCDPSession();
    const freeDrag = await drag(page, cdp2, await unitsToCss(page), free, false);
    const freeSteps = freeDrag.steps, dropped = freeDrag.after;
    check(dropped.match.moveCount === resumed.match.moveCount + 1 &&
      JSON.stringify(dropped.board.cells) !== JSON.stringify(resumed.board.cells),
      "the touch drop landed and counted as one move", {resumed, dropped, freeSteps});
    const nativeFree = nativeBoard(freeSteps, fs.mkdtempSync(path.join(os.tmpdir(), "fd-native-drag-")),
      "5", saves);
    check(JSON.stringify(nativeFree.board.cells) === JSON.stringify(dropped.board.cells),
      "the desktop build, started on the browser's save files, ends the same drag on the same board",
      {resumed, dropped, nativeFree, freeSteps, startFrame: freeSteps.startFrame,
        endFrame: freeSteps.endFrame, saves});

    // Several fingers: a second one comes down and lifts during the next drag. Whatever
    // the game makes of that, no finger may stay down in the game afterwards: a plain drag
    // after it lands as usual.
    const plan2 = planDrop(dropped);
    const two = plan2 && await drag(page, cdp2, await unitsToCss(page), plan2, true);
    // The browser may close the page's IndexedDB connection (storage pressure, say): the
    // next drop's save opens a new one, and the reload below finds that drop.
    await saved(page);
    await page.evaluate(() => IDBFS.dbs["/persistent"].close());
    const plan3 = two && planDrop(two.after);
    const three = plan3 && await drag(page, cdp2, await unitsToCss(page), plan3, false);
    check(three && three.after.match.moveCount === two.after.match.moveCount + 1,
      "after a drag with a second finger coming and going, the next drag lands as usual",
      {dropped, plan2, afterTwo: two && two.after, plan3, last: three && three.after,
        steps: [two && two.steps, three && three.steps]});
    let last = three ? three.after : two ? two.after : dropped;

    // The save reaches IndexedDB on its own, without the page being closed politely: the
    // game is held, so the reload finds nothing new to write.
    await saved(page);
    await page.reload({waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    await frames(page, 30);
    const reloaded = await state(page);
    check(JSON.stringify(reloaded.board.cells) === JSON.stringify(last.board.cells) &&
      reloaded.match.moveCount === last.match.moveCount, "a reload brings the saved match back",
    {last, reloaded});

    // A phone may stop a hidden tab at once: the player drops a piece and switches away in
    // the next frame, and the tab gets no further turn (the page is kept busy for five
    // seconds). The drop's save must be in IndexedDB all the same, as a reader on another
    // thread finds meanwhile; and a new tab, once this one is closed, brings the drop back.
    await hold(page);
    const quick = planDrop(reloaded);
    let stopped = null, back = null;
    if (quick) {
      await page.evaluate(startSaveReader);
      await drag(page, cdp2, await unitsToCss(page), quick, false, 0);
      stopped = await page.evaluate(hideAndStop, 5000);
      await page.close({runBeforeUnload: false});
      page = await openPhoneIn(context);
      await page.goto(url + "?seed=5&fixed-dt=0.0166", {waitUntil: "domcontentloaded"});
      await waitForMatch(page);
      await frames(page, 30);
      back = await state(page);
    }
    check(stopped && stopped.match.moveCount === reloaded.match.moveCount + 1 &&
      stopped.saved && JSON.stringify(stopped.saved) !== JSON.stringify(stopped.before) &&
      stopped.read && stopped.read.at < stopped.stoppedUntil &&
      JSON.stringify(stopped.read.bytes) === JSON.stringify(stopped.saved) &&
      JSON.stringify(back.board.cells) === JSON.stringify(stopped.board.cells) &&
      back.match.moveCount === stopped.match.moveCount,
    "a tab stopped right after a drop and a switch away has the drop saved, and a new tab " +
      "brings it back", {reloaded, quick, stopped, back});
    if (back) last = back;

    // Second visit without a network: the service worker's copy starts the game.
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), {timeout: 30000});
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    const offline = await state(page);
    check(JSON.stringify(offline.board.cells) === JSON.stringify(last.board.cells),
      "with the network off the page starts from its offline copy, saved match and all",
      {last, offline});
    await page.setOfflineMode(false);

    // The browser's back gesture is the phone's back key: it closes the top popup that the
    // back key closes (the ranks, opened by a tap on the rank icon; the end-of-level
    // popups keep to their buttons), and the page stays on the game.
    await frames(page, 30);
    const href = page.url();
    const ranks = await openRanks(page, await page.createCDPSession());
    await page.evaluate(() => history.back());
    const afterBack = await page.waitForFunction(() => {
      const s = window.flitterdell.state();
      return s.popups.every((p) => p.type !== "RANKING_SCORE") ? s : null;
    }, {polling: 50, timeout: 60000}).then((h) => h.jsonValue(), () => null);
    check(ranks !== null && afterBack !== null && page.url() === href,
      "the back gesture closed the popup and kept the page",
      {ranks, afterBack: afterBack || await state(page), href, url: page.url()});
  } catch (e) {
    for (const p of await browser.pages())
      await p.screenshot({path: path.join(out, "failure-" + Date.now() + ".png")}).catch(() => {});
    throw e;
  } finally {
    await browser.close();
  }
  fs.writeFileSync(path.join(out, "measurements.json"), JSON.stringify(report, null, 2) + "\n");
  console.log(JSON.stringify(report, null, 2));
  if (failures.length) {
    console.log(failures.length + " check(s) failed");
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
