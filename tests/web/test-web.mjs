// The web page in headless Chromium: the title shows, a touch on START starts a battle with
// sound, a drag casts a spell, P pauses, the built-in player prints the native program's stage
// lines, a reload keeps the progress, and a browser without storage gets the unsaved status.
// Usage: node test-web.mjs PAGE_DIR NATIVE_LINES_DIR SCREENSHOT_DIR
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Chromium } from "./chromium.mjs";
import { serve } from "./serve.mjs";

const [pageDir, nativeDir, screenDir] = process.argv.slice(2);
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
const stageLines = text => text.split("\n").filter(line => /^stage \d+ /.test(line));

// Page points of the game's buttons at its 1280x720 layout.
const kStart = [640, 512];
const kStrikeButton = [978, 630];
const kField = [800, 330];

const servers = [await serve(pageDir)];
let address = `http://127.0.0.1:${servers[0].address().port}/`;
const browser = await Chromium.launch({ width: 1280, height: 720 });
mkdirSync(screenDir, { recursive: true });
let failures = 0;

async function check(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (error) {
    ++failures;
    console.log(`FAIL ${name}\n     ${error.message}`);
  }
}

const screen = () => browser.evaluate("Module.ccall('stonewatchScreen', 'string', [], []).trim().split('\\n')");
// True in the page while the screen shows a node of class `name`.
const showing = name =>
  `typeof Module === 'object' && Module.calledRun && Module.ccall('stonewatchScreen', 'string', [], []).split('\\n').includes(${JSON.stringify(name)})`;
const waitForScreen = (name, what) => browser.waitFor(showing(name), what, 30);
const shoot = async name => writeFileSync(join(screenDir, name), await browser.screenshot());

// Runs the built-in player headless in the page until it ends and its progress is written;
// its exit status.
async function autoplayStatus(stages) {
  await browser.open(`${address}?args=${encodeURIComponent(`--headless --autoplay --seed 1 --stages ${stages}`)}`);
  await browser.waitFor("window.gameEnded !== undefined && !Module.keptFolderWriting", `${stages} stages of the built-in player`, 240);
  return browser.evaluate("window.gameEnded");
}

// The stage lines of a run that ended well.
async function autoplay(stages) {
  const status = await autoplayStatus(stages);
  if (status !== 0) throw new Error(`the game ended with status ${status}`);
  return stageLines(browser.console.join("\n"));
}

try {
  await check("the title shows", async () => {
    await browser.open(address);
    await waitForScreen("MainMenuScene", "the title");
    await browser.waitFor("getComputedStyle(document.getElementById('loading')).display === 'none'", "the loading bar to go");
    await sleep(500);
    await shoot("title.png");
  });

  await check("a touch on START starts a battle, with sound", async () => {
    // Headless Chromium lets sound play before a touch, so only the running sound is checked.
    const audio = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'";
    await browser.touch(kStart);
    await waitForScreen("GameScene", "the battle");
    await browser.waitFor(`(${audio}) === "running"`, "the sound to start", 10);
    await sleep(1500);
    await shoot("battle.png");
  });

  await check("P pauses the battle", async () => {
    await browser.key("p", "KeyP");
    await waitForScreen("PauseMenu", "the pause panel");
    await sleep(300);
    await shoot("paused.png");
    await browser.key("p", "KeyP");
    await browser.waitFor(`!(${showing("PauseMenu")})`, "the battle to go on", 10);
  });

  await check("a drag from the strike button casts it on the field", async () => {
    // The spells' buttons fill up during the battle's first seconds: try until one casts. The
    // strike's blast shows for a moment only, from the frame that takes the release, which may
    // come after the release is sent: it is looked for during the second after each drag.
    const blastWithin = async seconds => {
      for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(50))
        if ((await screen()).includes("Explosion")) return true;
      return false;
    };
    let cast = false;
    for (const start = Date.now(); !cast && Date.now() - start < 60000; await sleep(1000)) {
      await browser.touch(kStrikeButton, kField, 0.4);
      cast = await blastWithin(1);
    }
    if (!cast) throw new Error(`no strike on the field; the screen shows ${(await screen()).join(" ")}`);
    await shoot("strike.png");
  });

  // The built-in player starts from a fresh progress, as the native program's lines did: the
  // page at another address, which the browser keeps apart.
  const freshServer = await serve(pageDir);
  servers.push(freshServer);
  address = `http://127.0.0.1:${freshServer.address().port}/`;
  await check("the built-in player prints the native program's first three stage lines", async () => {
    const expected = stageLines(readFileSync(join(nativeDir, "native-first.txt"), "utf8"));
    const lines = await autoplay(3);
    if (expected.length !== 3 || lines.join("\n") !== expected.join("\n"))
      throw new Error(`page:\n${lines.join("\n")}\nnative:\n${expected.join("\n")}`);
  });

  await check("a reload keeps the progress: the next stage follows on", async () => {
    const expected = stageLines(readFileSync(join(nativeDir, "native-again.txt"), "utf8"));
    const lines = await autoplay(1);
    if (lines.join("\n") !== expected.join("\n")) throw new Error(`page: ${lines.join(" / ")}; native: ${expected.join(" / ")}`);
  });

  await check("without the browser's storage the game plays, then ends with the unsaved-progress status", async () => {
    const { identifier } = await browser.send("Page.addScriptToEvaluateOnNewDocument",
      { source: "Object.defineProperty(window, 'indexedDB', { get: () => undefined })" });
    try {
      const status = await autoplayStatus(1);
      if (status !== 4) throw new Error(`status ${status}, not 4; page console:\n  ${browser.console.slice(-5).join("\n  ")}`);
    } finally {
      await browser.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    }
  });
} finally {
  await browser.close();
  for (const server of servers) server.close();
}
console.log(failures ? `${failures} browser check(s) failed` : `every browser check passed; screens in ${screenDir}`);
process.exit(failures ? 1 : 0);
