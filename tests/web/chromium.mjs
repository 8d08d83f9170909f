// A headless Chromium driven over its DevTools protocol, with node's own WebSocket.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const kBrowsers = ["chromium-headless-shell", "/usr/lib/chromium/headless_shell", "chromium"];

function findBrowser() {
  for (const name of kBrowsers) {
    if (name.startsWith("/") ? existsSync(name) : process.env.PATH.split(":").some(dir => existsSync(join(dir, name))))
      return name;
  }
  throw new Error("no headless Chromium found (scripts/bootstrap --web installs chromium-headless-shell)");
}

function killGroup(child) {
  try {
    process.kill(-child.pid, "SIGTERM");
  } catch {
    // already gone
  }
}

function groupAlive(child) {
  try {
    process.kill(-child.pid, 0);
    return true;
  } catch {
    return false;
  }
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

export class Chromium {
  static async launch({ width = 1280, height = 720 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "stonewatch-chromium-"));
    const flags = [
      "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--mute-audio", "--autoplay-policy=user-gesture-required",
      `--user-data-dir=${profile}`, "--remote-debugging-port=0", `--window-size=${width},${height}`, "about:blank",
    ];
    // Chromium's sandbox cannot run as root; it is only left out there.
    if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
    // Its own process group: Debian's command is a script that starts the browser as its child.
    const child = spawn(findBrowser(), flags, { stdio: ["ignore", "ignore", "pipe"], detached: true });
    let log = "";
    const address = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => fail("no DevTools address within 30 s"), 30000);
      function fail(why) {
        clearTimeout(timer);
        killGroup(child);
        reject(new Error(`Chromium did not start (${why}): ${log.slice(-2000)}`));
      }
      child.stderr.on("data", chunk => {
        log += chunk;
        const found = /DevTools listening on ws:\/\/([\d.]+:\d+)\//.exec(log);
        if (found) {
          clearTimeout(timer);
          resolve(found[1]);
        }
      });
      child.once("exit", code => fail(`exit status ${code}`));
    });
    const browser = new Chromium(child, profile);
    const targets = await (await fetch(`http://${address}/json/list`)).json();
    await browser.connect(targets.find(target => target.type === "page").webSocketDebuggerUrl);
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.console = [];
  }

  connect(url) {
    this.socket = new WebSocket(url);
    this.socket.onmessage = event => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(message.error.message));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message.method, message.params);
      }
    };
    this.listeners.push((method, params) => {
      if (method === "Runtime.consoleAPICalled")
        this.console.push(params.args.map(arg => arg.value ?? arg.description ?? "").join(" "));
      if (method === "Runtime.exceptionThrown")
        this.console.push("exception: " + (params.exceptionDetails.exception?.description ?? params.exceptionDetails.text));
    });
    return new Promise((resolve, reject) => {
      this.socket.onopen = async () => {
        await this.send("Runtime.enable");
        await this.send("Page.enable");
        // Touches arrive as a phone's: touch events, several fingers.
        await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        resolve();
      };
      this.socket.onerror = () => reject(new Error("cannot reach Chromium's DevTools"));
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  }

  /// Waits until `expression` is true in the page; fails with `what` after `seconds`.
  async waitFor(expression, what, seconds = 60) {
    for (const start = Date.now(); Date.now() - start < seconds * 1000; await sleep(100))
      if (await this.evaluate(expression)) return;
    throw new Error(`timed out waiting for ${what}; page console:\n  ${this.console.slice(-20).join("\n  ")}`);
  }

  async open(url) {
    this.console = [];
    await this.send("Page.navigate", { url });
  }

  async screenshot() {
    return Buffer.from((await this.send("Page.captureScreenshot", { format: "png" })).data, "base64");
  }

  /// One finger at a page point, held for `seconds`, moving to `to` when given.
  async touch(from, to = from, seconds = 0.1, steps = 8) {
    const point = ([x, y]) => [{ x, y, id: 1 }];
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
    for (let i = 1; i <= steps; ++i) {
      await sleep((seconds * 1000) / steps);
      const at = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
      await this.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(at) });
    }
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  async key(key, code) {
    for (const type of ["keyDown", "keyUp"])
      await this.send("Input.dispatchKeyEvent", { type, key, code, windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) });
  }

  async close() {
    this.socket?.close();
    const exited = new Promise(resolve => this.child.once("exit", resolve));
    killGroup(this.child);
    await exited;
    // The browser's helper processes may still be writing its profile when the first one has
    // exited: wait for the whole group, and retry a removal that meets a file just written.
    for (let waited = 0; waited < 5000 && groupAlive(this.child); waited += 50) await sleep(50);
    rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  }
}
