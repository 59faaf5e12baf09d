// Plays the browser build in headless Chromium through the page's own
// automation hook (?script=, the runner's words): career level 1 to the
// finish with the autopilot, a picture of the result, then a reload that
// must find the coins in the browser's storage. Prints the page's download
// size, its start-up time to the menu and its frame rate on the way.
//   node tests/web/ride_in_browser.js BUILD_DIR OUT_DIR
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

async function run() {
  const { chromium } = require("playwright-core");
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/spokes.html`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--enable-unsafe-swiftshader",
           "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required"],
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
