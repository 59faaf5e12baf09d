// Plays the browser build in headless Chromium through the page's own
// automation hook (?script=, the runner's words): career level 1 to the
// finish with the autopilot, a picture of the result, then a reload that
// must find the coins in the browser's storage. Prints the page's download
// size, its start-up time to the menu and its frame rate on the way.
//   node tests/web/ride_in_browser.js BUILD_DIR OUT_DIR
// SPOKES_PHONE_ONLY=1 runs the phone's part alone.
// Chromium is found on PATH, or named by SPOKES_CHROMIUM.
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { execFileSync } = require("child_process");

const here = __dirname;
const build = path.resolve(process.argv[2] || "build/web/app");
const out = path.resolve(process.argv[3] || "build/web/test");
fs.mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.SPOKES_CHROMIUM) return process.env.SPOKES_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (scripts/setup --web installs it) and SPOKES_CHROMIUM unset");
}

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".txt": "text/plain",
};

// The page must come over HTTP: from a file, the browser refuses its fetches.
// /scripts/ are this folder's scripts; everything else is the build. Only
// plain names are served, so no request reaches outside the two folders.
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const parts = url.pathname.split("/").filter(Boolean);
    const ok = parts.every((p) => /^[A-Za-z0-9_.-]+$/.test(p) && p !== "..");
    let file = null;
    if (ok && parts.length === 2 && parts[0] === "scripts") file = path.join(here, parts[1]);
    else if (ok && parts.length === 1) file = path.join(build, parts[0]);
    if (!file || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function pageBytes() {
  let total = 0;
  for (const name of ["spokes.html", "spokes.js", "spokes.wasm", "spokes.data"])
    total += fs.statSync(path.join(build, name)).size;
  return total;
}

const launchArgs = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
                    "--use-angle=swiftshader"];

// A phone held in landscape, played by hand: the first tap (sound, full
// screen, the tilt prompt that some phones show), two fingers on two
// on-screen buttons at once, the tilt, each checked in the game's own dump
// through the page's hook. Sound is held until a tap, as on a phone.
async function phone(base, failures, report) {
  const { chromium } = require("playwright-core");
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: launchArgs.concat(["--autoplay-policy=user-gesture-required"]),
  });
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
  });
  // The prompt some phones put before the tilt, answered yes and counted.
  await context.addInitScript(() => {
    window.tiltAsked = 0;
    if (window.DeviceOrientationEvent)
      DeviceOrientationEvent.requestPermission = () => { window.tiltAsked++; return Promise.resolve("granted"); };
  });
  const page = await context.newPage();
  page.on("pageerror", (e) => console.log("phone page error: " + e));
  page.on("console", (m) => { if (m.type() === "error") console.log("phone page: " + m.text()); });
  const fail = (why) => failures.push("phone: " + why);
  const dump = () => page.evaluate(() => Module.spokesDump());
  const frames = async (n) => {
    const first = (await dump()).frame;
    await page.waitForFunction((f) => Module.spokesDump().frame >= f, first + n, { timeout: 60000, polling: 50 });
  };
  try {
    await page.goto(`${base}?arg=--scene&arg=MyGamePlay`);
    await page.waitForFunction(() => window.Module && Module.spokesReady &&
                                     Module.spokesDump().scene === "MyGamePlay" &&
                                     Module.spokesDump().frame > 30,
                               null, { timeout: 120000, polling: 250 });
    const started = await page.evaluate(() => ({
      overlay: document.getElementById("start").classList.contains("shown"),
      sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
    }));
    await page.screenshot({ path: path.join(out, "phone_tap_to_play.png") });
    // Headless Chromium lets a page's sound start untouched; here it is held
    // as a phone holds it, so the tap must be what starts it.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    if (!started.overlay) fail("no tap-to-play on a touch screen");
    if (started.sound === "none") fail("the page opened no sound");

    await page.touchscreen.tap(422, 195);
    await frames(5);
    const tapped = await page.evaluate(() => ({
      overlay: document.getElementById("start").classList.contains("shown"),
      sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none",
      fullScreen: !!document.fullscreenElement,
      asked: window.tiltAsked,
    }));
    report.phoneFirstTap = tapped;
    if (tapped.overlay) fail("the first tap left tap-to-play up");
    if (tapped.sound !== "running") fail(`sound after the first tap: ${tapped.sound}`);
    if (!tapped.fullScreen) fail("the first tap did not go full screen");
    if (tapped.asked !== 1) fail(`the tilt was asked for ${tapped.asked} times on the first tap`);

    let d = await dump();
    if (!d.settings.touchControlsShown) fail("no touch controls on a touch screen");
    const layout = d.ui.visible.includes("RightControlsPedalBtn") ? "RightControls" : "LeftControls";
    const where = async (name) => {
      const xy = await page.evaluate((n) => Module.spokesElementAt(n), layout + name);
      if (!xy) throw new Error("no " + layout + name + " on the screen");
      return xy;
    };
    const pedal = await where("PedalBtn"), right = await where("RightBtn");

    // Two fingers down at once, on the pedal and on steering right.
    const cdp = await context.newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [
      { x: pedal.x, y: pedal.y, id: 1 }, { x: right.x, y: right.y, id: 2 }] });
    await frames(10);
    d = await dump();
    await page.screenshot({ path: path.join(out, "phone_two_fingers.png") });
    report.phoneTwoFingers = { touches: d.input.touches.length, Vertical: d.bike.Vertical,
                               Horizontal: d.bike.Horizontal };
    if (d.input.touches.length !== 2) fail(`two fingers down, the game saw ${d.input.touches.length}`);
    // The bars turn over gently under a held button: any turn shows it held.
    if (!(d.bike.Vertical > 0.8) || !(d.bike.Horizontal > 0.2)) fail("two fingers did not pedal and steer at once");
    // The steering finger lifted: the pedal stays held, the bars straighten.
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [
      { x: right.x, y: right.y, id: 2 }] });
    await frames(10);
    d = await dump();
    report.phoneOneFinger = { touches: d.input.touches.length, Vertical: d.bike.Vertical,
                              Horizontal: d.bike.Horizontal };
    if (!(d.bike.Vertical > 0.8) || Math.abs(d.bike.Horizontal) > 0.01) fail("lifting the steering finger lost the pedal or kept the steer");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await frames(10);
    d = await dump();
    if (d.input.touches.length !== 0 || Math.abs(d.bike.Vertical) > 0.01) fail("both fingers up, the pedal is still held");

    // Tilt: held upright in landscape, then turned 20 degrees to the right.
    const tilt = async (beta, gamma) => {
      await page.evaluate(([b, g]) => window.dispatchEvent(
          new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta: b, gamma: g })), [beta, gamma]);
      await frames(3);
      return (await dump()).input.acceleration;
    };
    const angle = await page.evaluate(() => screen.orientation.angle);
    // The device's own axes turn with the screen: upright in landscape is
    // gamma -90 at 90 degrees, 90 at 270, and beta 90 in portrait.
    const upright = angle === 90 ? [0, -90] : angle === 270 ? [0, 90] : [90, 0];
    const turned = angle === 90 ? [20, -90] : angle === 270 ? [-20, 90] : [90, 20];
    const still = await tilt(...upright), steer = await tilt(...turned);
    report.phoneTilt = { angle, upright: still, turnedRight: steer };
    if (Math.abs(still[0]) > 0.05 || Math.abs(still[1] + 1) > 0.05) fail(`upright tilt read ${still}`);
    if (!(steer[0] > 0.3 && steer[0] < 0.4)) fail(`turned right 20 degrees, the tilt read ${steer}`);

    await page.touchscreen.tap(10, 10);
    if ((await page.evaluate(() => window.tiltAsked)) !== 1) fail("the tilt was asked for again");

    // Held the wrong way: the canvas keeps 16:9 in the middle, and says so.
    await page.setViewportSize({ width: 390, height: 844 });
    await frames(5);
    await page.screenshot({ path: path.join(out, "phone_portrait.png") });
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { w: r.width, h: r.height, top: r.top };
    });
    if (Math.abs(box.w / box.h - 16 / 9) > 0.02 || box.top <= 0) fail(`portrait canvas ${JSON.stringify(box)}`);
  } catch (e) {
    fail(e && e.message ? e.message : String(e));
  }
  await browser.close();
}

async function run() {
  if (process.env.SPOKES_PHONE_ONLY) {
    const server = await serve();
    const failures = [], report = {};
    await phone(`http://127.0.0.1:${server.address().port}/spokes.html`, failures, report);
    server.close();
    console.log(JSON.stringify(report), failures);
    return;
  }
  const { chromium } = require("playwright-core");
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/spokes.html`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: launchArgs.concat(["--autoplay-policy=no-user-gesture-required"]),
  });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  const lines = [];
  let onDump = null;
  page.on("console", (m) => {
    const text = m.text();
    if (text.startsWith("{")) {
      lines.push(text);
      if (onDump) onDump(JSON.parse(text));
    } else if (m.type() === "error" || /^line \d+:/.test(text)) {
      console.log("page: " + text);
    }
  });
  page.on("pageerror", (e) => console.log("page error: " + e));

  // Runs one script in the page; resolves with its exit code.
  async function script(name, args, timeoutSeconds) {
    const query = new URLSearchParams({ script: `/scripts/${name}` });
    for (const a of args) query.append("arg", a);
    await page.goto(`${base}?${query}`);
    const code = await page.waitForFunction(
        () => window.Module && Module.spokesScriptCode !== undefined, null,
        { timeout: timeoutSeconds * 1000, polling: 250 });
    return code.jsonValue().then(() => page.evaluate(() => Module.spokesScriptCode));
  }

  const failures = [];
  const report = { downloadBytes: pageBytes() };

  // Start-up: from the address to the menu's first frame.
  let t0 = Date.now();
  let menuAt = 0;
  onDump = () => { if (!menuAt) menuAt = Date.now(); };
  if ((await script("menu.txt", [], 120)) !== 0) failures.push("menu");
  report.startupToMenuSeconds = (menuAt - t0) / 1000;

  // The frame rate of career level 1 at the player's frame step.
  let stamps = [];
  onDump = (d) => stamps.push({ frame: d.frame, at: Date.now() });
  if ((await script("frame_rate.txt", ["--quality", "low"], 300)) !== 0) failures.push("frame_rate");
  if (stamps.length === 2)
    report.careerFps = (stamps[1].frame - stamps[0].frame) / ((stamps[1].at - stamps[0].at) / 1000);

  // The ride to the finish, ten physics steps a frame so it takes minutes,
  // not a quarter of an hour, on a software renderer.
  let shot = null;
  onDump = (d) => {
    if (d.scene === "MyGamePlay") shot = page.screenshot({ path: path.join(out, "career_1_complete.png") });
  };
  t0 = Date.now();
  const ride = await script("career_ride.txt", ["--frame-step", "0.1", "--quality", "low"], 900);
  report.rideSeconds = (Date.now() - t0) / 1000;
  if (ride !== 0) failures.push(`career ride exited ${ride}`);
  if (!shot) failures.push("the ride never reached its result panel");
  else await shot;

  // A reload keeps what was saved.
  onDump = null;
  const kept = await script("coins_kept.txt", [], 120);
  if (kept !== 0) failures.push(`after the reload the coins were not kept (exit ${kept})`);

  await browser.close();
  await phone(base, failures, report);
  server.close();
  console.log(JSON.stringify(report));
  if (failures.length) {
    console.log("browser test failed: " + failures.join("; "));
    process.exit(1);
  }
  console.log("browser test passed; picture in " + path.join(out, "career_1_complete.png"));
}

run().catch((e) => {
  console.log("browser test failed: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
