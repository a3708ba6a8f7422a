// Debian's chromium, headless, driven over its DevTools protocol through a pipe
// (--remote-debugging-pipe: the browser reads commands on fd 3 and writes on fd 4, each a JSON
// message ended by a NUL byte).  No npm package and no browser download: the browser tests and
// the browser benchmark use this.

import {spawn} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

// What headless chromium needs here: as root no sandbox, and no connections of its own, which
// this machine's closed network refuses.
const kFlags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--hide-scrollbars', '--remote-debugging-pipe'];

export class Browser {
  // languages: the browser's languages as it asks for them, such as 'de-DE,de'.
  static async Launch({languages = 'en-US,en'} = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'magnetlinse-chromium-'));
    const process = spawn('chromium', [...kFlags, `--user-data-dir=${profile}`,
                                       `--accept-lang=${languages}`, 'about:blank'],
                          {stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe']});
    const browser = new Browser(process, profile);
    await browser.Send('Target.setDiscoverTargets', {discover: false});
    return browser;
  }

  constructor(process, profile) {
    this.process = process;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();    // id -> {resolve, reject, method}
    this.listeners = new Set();  // (message) => void, for events
    let pending = Buffer.alloc(0);
    process.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        this.Receive(JSON.parse(pending.subarray(0, end).toString('utf8')));
        pending = pending.subarray(end + 1);
      }
    });
  }

  Receive(message) {
    if (message.id === undefined) {
      for (const listener of this.listeners) listener(message);
      return;
    }
    const call = this.waiting.get(message.id);
    this.waiting.delete(message.id);
    if (message.error) call.reject(new Error(`${call.method}: ${message.error.message}`));
    else call.resolve(message.result);
  }

  Send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.process.stdio[3].write(JSON.stringify({id, method, params, sessionId}) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, {resolve, reject, method}));
  }

  async NewPage() {
    const {targetId} = await this.Send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.Send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId);
    await page.Send('Page.enable');
    await page.Send('Runtime.enable');
    await page.Send('Log.enable');
    return page;
  }

  async Close() {
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    await this.Send('Browser.close').catch(() => {});
    await exited;
    rmSync(this.profile, {recursive: true, force: true});
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.problems = [];  // console errors and warnings, uncaught exceptions, failed loads
    this.loaded = null;  // resolves at the next load event
    browser.listeners.add((message) => {
      if (message.sessionId === this.sessionId) this.Event(message);
    });
  }

  Event({method, params}) {
    if (method === 'Runtime.consoleAPICalled' && ['error', 'warning', 'assert'].includes(params.type))
      this.problems.push(`console.${params.type}: ${params.args.map((a) => a.value ?? a.description).join(' ')}`);
    if (method === 'Runtime.exceptionThrown')
      this.problems.push(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
    if (method === 'Log.entryAdded' && ['error', 'warning'].includes(params.entry.level))
      this.problems.push(`log ${params.entry.level}: ${params.entry.text} ${params.entry.url ?? ''}`);
    if (method === 'Page.loadEventFired' && this.onLoad) this.onLoad();
  }

  Send(method, params = {}) { return this.browser.Send(method, params, this.sessionId); }

  // Opens url and waits until the page's first view is shown.
  async Open(url) {
    const loaded = new Promise((resolve) => { this.onLoad = resolve; });
    await this.Send('Page.navigate', {url});
    await loaded;
    await this.Evaluate('window.magnetlinsePage.ready');
  }

  // The value of a JavaScript expression in the page, promises awaited.
  async Evaluate(expression) {
    const {result, exceptionDetails} = await this.Send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails)
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the frames that changes have asked for are painted.
  AfterNextFrames() {
    return this.Evaluate(
        'new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))');
  }

  // The RGBA pixels of a canvas of the page.
  async CanvasPixels(id) {
    const base64 = await this.Evaluate(`(() => {
      // Read through a copy, so that the page's own canvas is never read back.
      const shown = document.getElementById(${JSON.stringify(id)});
      const canvas = document.createElement('canvas');
      [canvas.width, canvas.height] = [shown.width, shown.height];
      const context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(shown, 0, 0);
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      return btoa(text);
    })()`);
    return new Uint8Array(Buffer.from(base64, 'base64'));
  }

  // The middle of an element in the page's coordinates, and its size.
  async Box(selector) {
    return this.Evaluate(`(() => {
      const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return {left: box.left, top: box.top, width: box.width, height: box.height};
    })()`);
  }

  async Mouse(type, x, y) {
    await this.Send('Input.dispatchMouseEvent', {type, x, y, button: 'left',
                                                  buttons: type === 'mouseReleased' ? 0 : 1,
                                                  clickCount: 1});
  }

  async Key(key, code, keyCode, modifiers = 0) {
    for (const type of ['rawKeyDown', 'keyUp'])
      await this.Send('Input.dispatchKeyEvent', {type, key, code, windowsVirtualKeyCode: keyCode,
                                                  modifiers});
  }

  async SetViewport(width, height) {
    await this.Send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: 1,
                                                            mobile: false});
  }

  async Screenshot() {
    const {data} = await this.Send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }
}
