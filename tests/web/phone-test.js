// The browser build in headless Chromium as a phone (390 x 844, device pixel ratio 3,
// touch): the splash, the match, a touch drag of a piece onto cells where it fits, the
// board against the desktop build doing the same drag, a reload that brings the saved
// match back, a reload with the network off (the service worker's copy), and a busy
// autoplayed match for frame times and a popup. Screenshots and measurements go to OUT.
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

function check(ok, what) {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPhone(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({viewport: PHONE, userAgent: UA});
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  page.on("console", (m) => {
    if (m.type() === "error") console.log("console error: " + m.text());
  });
  return {context, page};
}

// Waits for the game to run n more frames: with a fixed frame time that is game time, as
// the desktop's script "wait" counts it, however slowly the browser draws.
async function frames(page, n) {
  const start = (await page.evaluate(() => window.flitterdell.frameTimes())).total;
  await page.waitForFunction((t) => window.flitterdell.frameTimes().total >= t,
    {polling: 50, timeout: 120000}, start + n);
}

// The state dump as the native game's --dump-state writes it.
const state = (page) => page.evaluate(() => window.flitterdell.state());

async function waitForMatch(page, timeout = 120000) {
  await page.waitForFunction(() => {
    if (!window.flitterdell || !window.Module || !window.Module._fd_state_dump) return false;
    const s = window.flitterdell.state();
    return s.board && s.tray && s.tray.length > 0 && s.cellCenters;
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

// The first tray piece with an anchor where every tile lands on an empty cell; while the
// tutorial teaches a drop, the piece and the cell it asks for.
function planDrop(s) {
  const cells = s.board.cells;
  const t = s.tutorial;
  const taught = t && t.isShowTutorial && t.curPassCondition === "PUT_ON_BOARD";
  for (let i = 0; i < s.tray.length; ++i) {
    const p = s.tray[i];
    if (!p.active || (taught && i !== t.groupTileCanDrag)) continue;
    const g = p.grid, h = g.length, w = g[0].length;
    for (let r = taught ? t.rowAccept : Math.floor(cells.length / 2); r + h <= cells.length; ++r)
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
  return null;
}

// A finger drag through the DevTools touch events, in canvas units. Steps are recorded
// so the desktop build can repeat the same path.
async function drag(page, cdp, scale, plan, withSecondFinger) {
  const steps = [];
  const point = (u, id) => ({x: u[0] * scale, y: u[1] * scale, id});
  const touch = async (type, u) => {
    const points = type === "touchEnd" ? [] : [point(u, 1)];
    await cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  };
  // A second finger comes down on the board's top-left corner and lifts again mid-drag,
  // as a player's other hand might.
  const other = plan.otherFinger;
  const secondFinger = async (u) => {
    await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [point(u, 1), point(other, 2)]});
    steps.push(["press2", other.slice()]);
    await sleep(50);
    await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: [point(u, 1)]});
    steps.push(["release2", other.slice()]);
  };
  let at = plan.from.slice();
  steps.startFrame = (await page.evaluate(() => window.flitterdell.frameTimes())).total;
  await touch("touchStart", at);
  steps.push(["press", at.slice()]);
  await sleep(100);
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
      await touch("touchMove", at);
      steps.push(["move", at.slice()]);
      await sleep(16);
      if (withSecondFinger && pass === 0 && k === n / 2) await secondFinger(at);
    }
    await sleep(250);
  }
  await touch("touchEnd", at);
  steps.push(["release", at.slice()]);
  steps.push(["settle"]);
  return steps;
}

// The same drag in the desktop build at the phone's shape; its board after the drop.
function nativeBoard(steps, dir, seed = "1", saves = null) {
  const data = path.join(dir, "native-data");
  fs.mkdirSync(data, {recursive: true});
  for (const [name, bytes] of Object.entries(saves || {}))
    fs.writeFileSync(path.join(data, name), Buffer.from(bytes, "base64"));
  // From the frame the browser's finger came down in, so the game is where it was there.
  const script = ["frames " + Math.max(1, steps.startFrame)];
  for (const [kind, u] of steps) {
    const xy = u ? u[0].toFixed(2) + " " + u[1].toFixed(2) : "";
    if (kind === "press") script.push("press " + xy + " 0", "wait 0.1");
    else if (kind === "move") script.push("move " + xy + " 0.016 0");
    else if (kind === "press2") script.push("press " + xy + " 1", "wait 0.05");
    else if (kind === "release2") script.push("release 1");
    else if (kind === "release") script.push("wait 0.3", "release 0");
    else script.push("wait 2.5");
  }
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
    const {page} = await openPhone(browser);
    await page.goto(url + "?" + SEED, {waitUntil: "domcontentloaded"});
    await page.screenshot({path: path.join(out, "1-loading.png")});
    await page.evaluate(() => window.flitterdell.ready);
    report.fixedStepNavigationToGameStartMs =
      Math.round(await page.evaluate(() => performance.now()));
    await sleep(600);
    await page.screenshot({path: path.join(out, "2-splash.png")});
    const splash = await state(page);
    check(splash.scene && splash.scene.some((o) => /Splash|Emblem|Progress/.test(o.path)),
      "the splash is on screen after loading");

    // Game time here is 1/60 s a frame whatever the browser manages, so the splash's
    // seconds take longer on a slow renderer; the busy match below is on real time.
    report.fixedStepNavigationToMatchMs = Math.round(await waitForMatch(page));
    // The tutorial lays its tiles and shows its hand before a drop may be made.
    await page.waitForFunction(() => {
      const t = window.flitterdell.state().tutorial;
      return !t || !t.isShowTutorial || (!t.locked && t.hand && t.hand.shown);
    }, {polling: 200, timeout: 60000});
    await sleep(500);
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
      "the same seed deals the same board and pieces as the desktop build");

    const plan = planDrop(before);
    if (!check(plan !== null, "a tray piece fits somewhere")) throw new Error("no drop to try");
    const cdp = await page.createCDPSession();
    const scale = await unitsToCss(page);
    const steps = await drag(page, cdp, scale, plan, false);
    await frames(page, 150);  // as the desktop script waits after its release
    const after = await state(page);
    check(JSON.stringify(after.board.cells) !== JSON.stringify(before.board.cells),
      "the touch drag put the piece on the board (" + (before.tutorial && before.tutorial.isShowTutorial ?
        "the drop the tutorial teaches" : "a free drop") + ")");
    const nativeAfter = nativeBoard(steps, fs.mkdtempSync(path.join(os.tmpdir(), "fd-native-drag-")));
    check(JSON.stringify(nativeAfter.board.cells) === JSON.stringify(after.board.cells),
      "the board after the drop is the desktop build's board after the same drag");
    await page.screenshot({path: path.join(out, "4-after-drop.png")});

    // A notch and a home bar (env(safe-area-inset-*), which headless Chromium leaves at
    // zero, given to the page's probe), then a turn of the phone's size: the play area
    // moves inside the insets, as on a phone.
    const safeRect = (st) => st.scene.find((o) => /(^|\/)SafeArea$/.test(o.path)).rect;
    const fullSafe = safeRect(after);
    await page.addStyleTag({content: "#safe-area { padding: 47px 0 34px 0 !important; }"});
    await page.setViewport({...PHONE, height: PHONE.height - 1});
    await frames(page, 10);
    const inset = safeRect(await state(page));
    check(inset.height < fullSafe.height - 200 && inset.y > fullSafe.y,
      "the safe area's insets move the play area (" + fullSafe.height.toFixed(0) + " -> " +
      inset.height.toFixed(0) + " units high)");
    await page.screenshot({path: path.join(out, "4b-safe-area.png")});
    await page.setViewport(PHONE);

    // A busy match: the autoplayer drops pieces as fast as a quick player, with clears,
    // score flights and particles, through the tutorial and past the first level.
    await page.goto(url + "?seed=3&autoplay", {waitUntil: "domcontentloaded"});
    await page.evaluate(() => window.flitterdell.ready);
    report.navigationToGameStartMs = Math.round(await page.evaluate(() => performance.now()));
    report.navigationToMatchMs = Math.round(await waitForMatch(page));
    await sleep(1500);  // past the first frames, which rasterise the match's sprites
    await page.evaluate(() => window.flitterdell.clearFrameTimes());
    await sleep(8000);
    report.busyMatch = await page.evaluate(() => window.flitterdell.frameTimes());
    await page.waitForFunction(() => window.flitterdell.state().popups.length > 0,
      {polling: 500, timeout: 120000});
    await sleep(3000);  // its entrance
    await page.screenshot({path: path.join(out, "5-popup.png")});
    const withPopup = await state(page);
    report.popup = withPopup.popups.map((p) => p.type);
    check(withPopup.popups.length > 0, "a popup showed: " + report.popup.join(", "));
    // The browser's back gesture is the phone's back key: it closes the top popup, and the
    // page stays on the game.
    const href = page.url();
    await page.evaluate(() => history.back());
    await page.waitForFunction((n) => window.flitterdell.state().popups.length < n,
      {polling: 100, timeout: 10000}, withPopup.popups.length).catch(() => {});
    const afterBack = await state(page);
    check(afterBack.popups.length < withPopup.popups.length && page.url() === href,
      "the back gesture closed the popup and kept the page");
    await page.waitForFunction(() => {
      const s = window.flitterdell.state();
      return s.match.level >= 2 && !(s.tutorial && s.tutorial.isShowTutorial);
    }, {polling: 500, timeout: 180000});
    report.autoplayedTo = (await state(page)).match;

    // The same player comes back without the autoplayer: the saved match is there, and a
    // drop made by touch is saved on its own and survives a reload.
    await page.goto(url + "?seed=5&fixed-dt=0.0166", {waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    await page.waitForFunction(() => window.flitterdell.state().popups.length === 0,
      {polling: 200, timeout: 30000}).catch(() => {});
    await sleep(1500);
    const resumed = await state(page);
    const saves = await savedFiles(page);
    check(resumed.match.level >= 2, "the match the autoplayer left came back (level " +
      resumed.match.level + ", " + resumed.match.moveCount + " moves)");
    const free = planDrop(resumed);
    if (!check(free !== null, "a piece fits on the resumed board")) throw new Error("no drop");
    const cdp2 = await page.createCDPSession();
    const syncsBefore = (await page.evaluate(() => window.flitterdell.persistence())).syncs;
    const freeSteps = await drag(page, cdp2, await unitsToCss(page), free, false);
    await frames(page, 150);
    const dropped = await state(page);
    check(dropped.match.moveCount === resumed.match.moveCount + 1 &&
      JSON.stringify(dropped.board.cells) !== JSON.stringify(resumed.board.cells),
      "the touch drop landed and counted as one move");
    const nativeFree = nativeBoard(freeSteps, fs.mkdtempSync(path.join(os.tmpdir(), "fd-native-drag-")),
      "5", saves);
    check(JSON.stringify(nativeFree.board.cells) === JSON.stringify(dropped.board.cells),
      "the desktop build, started on the browser's save files, ends the same drag on the same board");

    // Several fingers: a second one comes down and lifts during the next drag. Whatever
    // the game makes of that (it depends on the frame the finger lands in), no finger may
    // stay down in the game afterwards: a plain drag after it lands as usual.
    let last = dropped;
    const plan2 = planDrop(dropped);
    if (plan2) {
      await drag(page, cdp2, await unitsToCss(page), plan2, true);
      await frames(page, 150);
      const afterTwo = await state(page);
      const plan3 = planDrop(afterTwo);
      if (plan3) {
        await drag(page, cdp2, await unitsToCss(page), plan3, false);
        await frames(page, 150);
        last = await state(page);
        check(last.match.moveCount === afterTwo.match.moveCount + 1,
          "after a drag with a second finger coming and going, the next drag lands as usual");
      }
    }

    // The save reaches IndexedDB on its own, without the page being closed politely.
    await page.waitForFunction((n) => {
      const p = window.flitterdell.persistence();
      return p.syncs > n && !p.busy;
    }, {timeout: 10000}, syncsBefore);
    await sleep(1000);
    await page.reload({waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    await sleep(1000);
    const reloaded = await state(page);
    check(JSON.stringify(reloaded.board.cells) === JSON.stringify(last.board.cells) &&
      reloaded.match.moveCount === last.match.moveCount, "a reload brings the saved match back");

    // Second visit without a network: the service worker's copy starts the game.
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), {timeout: 10000});
    await page.setOfflineMode(true);
    await page.reload({waitUntil: "domcontentloaded"});
    await waitForMatch(page);
    const offline = await state(page);
    check(JSON.stringify(offline.board.cells) === JSON.stringify(last.board.cells),
      "with the network off the page starts from its offline copy, saved match and all");
    await page.setOfflineMode(false);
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
