// The web build played in a real headless browser, as a phone's player would: a touch on Play,
// the way into level 1, a finger held above the dog to aim and lifted to fire, until a match
// raises the score; then a reload of the page keeps the progress.
//   node browser_test.mjs SITE_DIR [--screenshots DIR] [--url URL]
// With --url the page comes from that server (scripts/web-serve, as scripts/test-web starts it),
// which must send the big files gzip-compressed; without it from a plain server of its own.
// The browser is Debian's chromium (or MORVELINTA_CHROMIUM); nothing is downloaded.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { chromium } from 'playwright-core';

const args = process.argv.slice(2);
const site = resolve(args[0] ?? '');
const shotsAt = args.indexOf('--screenshots');
const screenshots = shotsAt >= 0 ? resolve(args[shotsAt + 1]) : '';
const urlAt = args.indexOf('--url');
const servedAt = urlAt >= 0 ? args[urlAt + 1] : '';
if (!args[0] || !existsSync(join(site, 'index.html'))) {
  console.error('usage: node browser_test.mjs SITE_DIR [--screenshots DIR] (SITE_DIR holds the built page)');
  process.exit(2);
}
if (screenshots) mkdirSync(screenshots, { recursive: true });

function findChromium() {
  if (process.env.MORVELINTA_CHROMIUM) return process.env.MORVELINTA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (scripts/install-deps --web installs it; MORVELINTA_CHROMIUM names another)');
}

// A static server for the page, on a free port of the loopback only.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
};
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = normalize(join(site, path === '/' ? 'index.html' : path));
  if (!file.startsWith(site + sep) || !existsSync(file) || !statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
  res.end(readFileSync(file));
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = servedAt || `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--use-angle=swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-quic'],
});

const state = async (page) => JSON.parse(await page.evaluate(() => window.morvelintaState()));

// Waits, on the page's own clock, until the game's state passes `test`.
async function until(page, what, test, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`${what}: not within ${seconds} s; the game's state was ${JSON.stringify(last)}`);
}

function button(s, id) {
  const b = s.buttons.find((x) => x.id === id);
  assert.ok(b, `no button "${id}" in reach; buttons: ${s.buttons.map((x) => x.id).join(', ')}`);
  return b;
}

async function tap(page, s, id) {
  const b = button(s, id);
  await page.touchscreen.tap(b.x, b.y);
}

// A finger put down above the dog, slid to (x, y) and held there: the aim and its dotted line.
async function touchAim(cdp, from, to) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [p] });
  }
}
const touchRelease = (cdp) => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

async function picture(page, name) {
  if (screenshots) await page.screenshot({ path: join(screenshots, name) });
}

// From the title into level 1, by the way a new player takes: the map and the level's popup
// where the game has them.
async function intoLevelOne(page) {
  let s = await until(page, 'the title', (x) => x.scene === 'title' && x.buttons.some((b) => b.id === 'play'));
  await tap(page, s, 'play');
  s = await until(page, 'the map or the level', (x) => x.scene === 'level' || x.buttons.some((b) => b.id === 'level_1'));
  if (s.scene !== 'level') {
    await tap(page, s, 'level_1');
    s = await until(page, "level 1's popup", (x) => x.popups.includes('LevelPopup') || x.scene === 'level');
    if (s.scene !== 'level') {
      await tap(page, s, 'play');
      s = await until(page, 'level 1', (x) => x.scene === 'level');
    }
  }
  assert.equal(s.level, 1);
  // The opening: the grid sweeps in and the mission shows and goes.
  return until(page, 'the cannon ready', (x) => x.scene === 'level' && x.ready === true, 40);
}

const runs = [
  { name: '360x640', viewport: { width: 360, height: 640 }, deviceScaleFactor: 2 },
  { name: '412x915', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625 },
];

let failed = false;
try {
  for (const run of runs) {
    const context = await browser.newContext({
      viewport: run.viewport, deviceScaleFactor: run.deviceScaleFactor, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    const logs = [];
    const consoleLines = [];
    page.on('console', (m) => {
      logs.push(m.text());
      consoleLines.push({ type: m.type(), text: m.text() });
    });
    const encodings = {};
    page.on('response', async (r) => {
      encodings[new URL(r.url()).pathname] = (await r.allHeaders())['content-encoding'] ?? '';
    });
    // Every text the loading cover shows, to check its ellipsis.
    await page.addInitScript(() => {
      window.morvelintaStatusTexts = [];
      document.addEventListener('DOMContentLoaded', () => {
        const status = document.getElementById('status');
        new MutationObserver(() => window.morvelintaStatusTexts.push(status.textContent))
          .observe(status, { childList: true, characterData: true, subtree: true });
      });
    });
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.morvelintaReady === true, null, { timeout: 60000 });
    console.log(`${run.name}: the game runs ${Date.now() - started} ms after the page was asked for`);
    // On the page's own clock, which starts with the request.
    const firstFrame = await page.waitForFunction(() => window.morvelintaFirstFrame, null, { timeout: 60000 });
    console.log(`${run.name}: its first frame is drawn ${Math.round(await firstFrame.jsonValue())} ms after the page was asked for`);
    const statusTexts = await page.evaluate(() => window.morvelintaStatusTexts);
    assert.ok(statusTexts.some((t) => t.startsWith('Downloading data')), `the download is told: ${statusTexts}`);
    for (const t of statusTexts) assert.ok(!/(\.|…)(\.|…)$|\.\.\.$/.test(t), `one ellipsis in "${t}"`);
    if (servedAt) {
      for (const f of ['/morvelinta.data', '/morvelinta.wasm', '/morvelinta.js']) {
        assert.equal(encodings[f], 'gzip', `${f} comes gzip-compressed`);
      }
    }
    // The loading cover makes way for the title and its Play.
    await until(page, 'the title', (x) => x.scene === 'title' && x.buttons.some((b) => b.id === 'play'));
    await page.waitForTimeout(500);
    await picture(page, `web_title_${run.name}.png`);

    let s = await intoLevelOne(page);
    const livesInLevel = s.lives;
    const cdp = await context.newCDPSession(page);
    const dog = { x: run.viewport.width / 2, y: run.viewport.height * 0.86 };
    // Aims spread over the grid: within a few shots one of them makes a match.
    const aims = [-0.3, 0.25, -0.12, 0.1, -0.22, 0.33, 0.0, -0.38];
    let score = s.score;
    for (let i = 0; i < aims.length && score === 0; ++i) {
      const shots = s.shots;
      await touchAim(cdp, dog, { x: dog.x + aims[i] * run.viewport.width, y: run.viewport.height * 0.45 });
      await page.waitForTimeout(400);
      if (i === 0) await picture(page, `web_level_aim_${run.name}.png`);
      await touchRelease(cdp);
      s = await until(page, `shot ${i + 1} fired`, (x) => x.scene !== 'level' || x.shots < shots, 10);
      s = await until(page, `shot ${i + 1} played out`, (x) => x.scene !== 'level' || x.ready === true, 20);
      score = s.score ?? score;
    }
    assert.ok(score > 0, `a match raises the score (score ${score} after ${aims.length} shots)`);
    console.log(`${run.name}: score ${score} after a match`);
    // The first touch opened the sound, and every clip the game started could be played: the
    // page's sounds and music are all Ogg Vorbis, which its mixer decodes itself.
    assert.ok(logs.some((l) => l.includes('Audio: sound on the')), `the sound starts on the first touch: ${logs.join(' | ')}`);
    const unplayable = logs.filter((l) => l.includes('cannot be played') || l.includes('not loaded'));
    assert.deepEqual(unplayable, [], 'every sound and piece of music plays');
    await picture(page, `web_level_match_${run.name}.png`);

    // The sound switched off in the settings, a choice the record keeps.
    s = await state(page);
    await tap(page, s, 'settings');
    s = await until(page, 'the settings', (x) => x.popups.includes('SettingPopup') && x.buttons.some((b) => b.id === 'sound'), 10);
    assert.equal(s.sound, true, 'the sound starts on');
    await tap(page, s, 'sound');
    s = await until(page, 'the sound off', (x) => x.sound === false, 10);
    await tap(page, s, 'close');
    await until(page, 'the settings closed', (x) => !x.popups.includes('SettingPopup'), 10);
    await page.waitForTimeout(500); // the page hands the record to its storage after the frame

    // The progress survives a reload of the page: what the record held is read back.
    const before = await state(page);
    await page.reload();
    await page.waitForFunction(() => window.morvelintaReady === true, null, { timeout: 60000 });
    const after = await until(page, 'the title after a reload', (x) => x.scene === 'title');
    assert.equal(after.lives, before.lives, 'the lives are kept across a reload');
    assert.equal(after.level_max, before.level_max, 'the unlocked levels are kept across a reload');
    assert.equal(after.sound, false, 'the sound stays off after a reload');
    if (livesInLevel < 5) assert.ok(after.lives < 5, 'the life spent on level 1 stays spent after a reload');
    assert.deepEqual(errors, [], 'no error on the page');
    // The game's info lines are the console's info, not its warnings.
    assert.ok(consoleLines.some((l) => l.type === 'info' && l.text.startsWith('[info]')), 'info lines are logged');
    assert.deepEqual(consoleLines.filter((l) => l.text.startsWith('[info]') && l.type !== 'info'), [],
      'no info line as a warning');
    console.log(`${run.name}: ok (lives ${after.lives}, level_max ${after.level_max} after a reload)`);
    await context.close();
  }
} catch (e) {
  failed = true;
  console.error(`browser test failed: ${e.stack ?? e}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
