// The browser edition in a real browser: Debian's chromium, headless, driven over its DevTools
// protocol.  The page's views are compared pixel for pixel with magnetlinse-render's.
//   node tests/web/browser_tests.mjs SITE_FOLDER MAGNETLINSE_RENDER

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {after, before, describe, test} from 'node:test';

import {AnimatedGif} from '../../web/animated_gif.js';
import {ServeFolder} from '../../web/serve.mjs';
import {Browser} from './chromium.mjs';
import {DecodeGif} from './gif.mjs';
import {DecodePng} from './png.mjs';
import {DescribePaths} from './paths_tests.mjs';

const [site, render] = process.argv.slice(2);
const kRegressions = join(dirname(fileURLToPath(import.meta.url)), '../pictures/fuzz_regressions');
const work = mkdtempSync(join(tmpdir(), 'magnetlinse-web-tests-'));
let server, origin, browser;

before(async () => {
  server = await ServeFolder(site, 0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await Browser.Launch({languages: 'en-US,en'});
  // The explanation opens on a first visit: the other tests visit as a pupil who has seen it.
  const seen = await OpenPage(`${origin}/index.html?embed=view`);
  await seen.Evaluate(`localStorage.setItem('magnetlinse-explanation-shown', '1')`);
});

after(async () => {
  await browser.Close();
  server.close();
  rmSync(work, {recursive: true, force: true});
});

// magnetlinse-render's view of a view, as RGBA pixels.
function NativeView({source = 'sample1', lens, focal, smooth = false, spread = null,
                     field = 'loop', voltage = null, ampereTurns = null}) {
  const out = join(work, 'native.png');
  const strength = ampereTurns === null ? ['--focal', String(focal)]
                                        : ['--ampere-turns', String(ampereTurns)];
  const options = ['--source', source, '--lens', lens.join(','), ...strength, '--out', out];
  if (voltage !== null) options.push('--voltage', String(voltage));
  if (smooth) options.push('--smooth');
  if (spread !== null) options.push('--energy-spread', String(spread));
  if (field !== 'loop') options.push('--field', field);
  execFileSync(render, options);
  return DecodePng(readFileSync(out)).rgba;
}

// magnetlinse-render's view of a scene's query (--scene), as RGBA pixels.
function NativeSceneView(query) {
  const scene = join(work, 'szene.magnetlinse');
  const out = join(work, 'native.png');
  writeFileSync(scene, `${query}\n`);
  execFileSync(render, ['--scene', scene, '--out', out]);
  return DecodePng(readFileSync(out)).rgba;
}

function Address({source = 'sample1', lens, focal, smooth = false, spread = null,
                  field = 'loop'}, more = '') {
  const smoothing = smooth ? '&smooth=1' : '';
  const spreading = spread === null ? '' : `&spread=${spread}`;
  const fielding = field === 'loop' ? '' : `&field=${field}`;
  return `${origin}/index.html?source=${source}&lens=${lens.join(',')}&focal=${focal}` +
         `${smoothing}${spreading}${fielding}${more}`;
}

// The pixels where two 600 x 600 RGBA pictures differ: how many, and the first few.
function Differences(actual, expected) {
  const differing = [];
  for (let i = 0; i < 600 * 600; ++i) {
    const a = actual.subarray(4 * i, 4 * i + 4), e = expected.subarray(4 * i, 4 * i + 4);
    if (a.some((value, c) => value !== e[c]))
      differing.push(`(${i % 600}, ${Math.floor(i / 600)}): ${a} instead of ${e}`);
  }
  return {count: differing.length, first: differing.slice(0, 4)};
}

function AssertSamePixels(actual, expected) {
  assert.equal(actual.length, expected.length);
  assert.deepEqual(Differences(actual, expected), {count: 0, first: []});
}

async function OpenPage(url, target = browser) {
  const page = await target.NewPage();
  await page.Open(url);
  return page;
}

// Waits, frame by frame, until a condition in the page holds; the test's time limit ends it.
function WaitFor(page, condition) {
  return page.Evaluate(`new Promise((done) => {
    const check = () => (${condition}) ? done(true) : requestAnimationFrame(check);
    check();
  })`);
}

describe('the page', () => {
  test('loads and shows its first view without console errors or warnings', async () => {
    const page = await OpenPage(`${origin}/index.html`);
    await page.AfterNextFrames();
    assert.deepEqual(page.problems, []);
    assert.equal(await page.Evaluate('window.magnetlinsePage.frames()'), 1);
  });

  test('shows the bell-shaped field when it is chosen, and its link says so', async () => {
    const page = await OpenPage(`${origin}/index.html?lens=260,310&focal=4`);
    await page.AfterNextFrames();
    await page.Evaluate(`(() => {
      const field = document.getElementById('field');
      field.value = 'bell';
      field.dispatchEvent(new Event('change'));
    })()`);
    await page.AfterNextFrames();
    AssertSamePixels(await page.CanvasPixels('view'),
                     NativeView({lens: [260, 310], focal: '4', field: 'bell'}));
    await WaitFor(page, 'location.search.includes("field=bell")');
    assert.deepEqual(page.problems, []);
  });
});

describe('a pupil at home', () => {
  // localhost is another origin than 127.0.0.1: a browser that has never shown the page there.
  const FirstVisit = (query) => `http://localhost:${server.address().port}/index.html${query}`;
  const ExplanationOpen = (page) => page.Evaluate(`document.getElementById('explanation').open`);

  test('sees the explanation on the first visit only, and again from its button', async () => {
    let page = await OpenPage(FirstVisit('?lang=de'));
    assert.equal(await ExplanationOpen(page), true);
    const text = await page.Evaluate(`document.getElementById('explanation').innerText`);
    for (const part of ['Was die Seite zeigt', 'Brennweite', 'Energiebreite', 'Glockenfeld'])
      assert.ok(text.includes(part), part);
    const close = await page.Box('#explanation-close');
    assert.ok(close.width >= 44 && close.height >= 44, JSON.stringify(close));
    await page.Mouse('mousePressed', close.left + close.width / 2, close.top + close.height / 2);
    await page.Mouse('mouseReleased', close.left + close.width / 2, close.top + close.height / 2);
    assert.equal(await ExplanationOpen(page), false);

    page = await OpenPage(FirstVisit('?lang=en'));
    assert.equal(await ExplanationOpen(page), false, 'shown once only');
    await page.Evaluate(`document.getElementById('explain').click()`);
    assert.equal(await ExplanationOpen(page), true);
    assert.ok((await page.Evaluate(`document.getElementById('explanation').innerText`))
                  .includes('What the page shows'));
    assert.deepEqual(page.problems, []);
  });

  test('is told what to do where the page is opened from a folder', async () => {
    const page = await browser.NewPage();
    const loaded = new Promise((resolve) => { page.onLoad = resolve; });
    await page.Send('Page.navigate',
                    {url: `${pathToFileURL(join(site, 'index.html'))}?lang=de`});
    await loaded;
    assert.equal(await page.Evaluate(`document.getElementById('file-notice').hidden`), false);
    const notice = await page.Evaluate(`document.getElementById('file-notice').innerText`);
    assert.match(notice, /aus einem Ordner geöffnet/);
    assert.match(notice, /python3 -m http\.server/);
  });

  test('sees no such notice where the page is served', async () => {
    const page = await OpenPage(`${origin}/index.html`);
    assert.equal(await page.Evaluate(`document.getElementById('file-notice').hidden`), true);
  });
});

describe('any screen', () => {
  // The boxes a finger meets: each control, a radio button or check box through its label.
  const kTouchTargets = `[...document.querySelectorAll(
      '#controls button, #controls select, #controls input, #controls .button')]
    .filter((control) => control.id !== 'open-file')
    .map((control) => control.matches('[type=radio], [type=checkbox]') ? control.closest('label')
                                                                         : control)
    .map((target) => {
      const box = target.getBoundingClientRect();
      return {name: target.id || target.textContent.trim(), width: box.width, height: box.height,
              right: box.right};
    })`;

  test('on a 390 x 844 phone nothing scrolls sideways, the view is on the first screen and ' +
       'every control is a finger wide', async () => {
    const page = await browser.NewPage();
    await page.Send('Emulation.setDeviceMetricsOverride',
                    {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
    await page.Send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    await page.Open(`${origin}/index.html`);
    await page.AfterNextFrames();
    assert.equal(await page.Evaluate('document.documentElement.scrollWidth'), 390);
    const view = await page.Box('#view');
    assert.ok(view.top + view.height <= 844, JSON.stringify(view));
    for (const target of await page.Evaluate(kTouchTargets)) {
      assert.ok(target.width >= 44 && target.height >= 44, JSON.stringify(target));
      assert.ok(target.right <= 390, JSON.stringify(target));
    }
  });

  test('on a 1920 x 1080 screen the pictures grow and a click still takes the picture\'s pixel',
       async () => {
    const page = await browser.NewPage();
    await page.SetViewport(1920, 1080);
    await page.Open(`${origin}/index.html`);
    const source = await page.Box('#source');
    const view = await page.Box('#view');
    assert.ok(source.width >= 800 && view.width >= 800, JSON.stringify({source, view}));
    const controls = await page.Box('#controls');
    assert.ok(controls.top + controls.height <= 1080, JSON.stringify(controls));
    // The middle of the picture's pixel (450, 120), however large it is drawn.
    const scale = source.width / 600;
    await page.Mouse('mousePressed', source.left + 450.5 * scale, source.top + 120.5 * scale);
    await page.Mouse('mouseReleased', source.left + 450.5 * scale, source.top + 120.5 * scale);
    assert.deepEqual(await page.Evaluate(
                         '[window.magnetlinsePage.state.lensX, window.magnetlinsePage.state.lensY]'),
                     [450, 120]);
  });
});

describe('the page\'s GIF writer', () => {
  const GifBytes = async (gif) => new Uint8Array(await gif.Blob().arrayBuffer());

  test('keeps a frame of at most 256 colours exactly, and one of more close to it, dithered',
       async () => {
    const few = new Uint8Array(4 * 600 * 600), many = new Uint8Array(4 * 600 * 600);
    for (let i = 0; i < 600 * 600; ++i) {
      const [x, y] = [i % 600, Math.floor(i / 600)];
      few.set([(x >> 6) * 25, (y >> 6) * 25, 200, 255], 4 * i);  // 100 colours
      many.set([(x * 255) / 599, (y * 255) / 599, ((x + y) * 255) / 1198, 255], 4 * i);
    }
    const gif = new AnimatedGif(600, 600, 10);
    gif.AddFrame(few);
    gif.AddFrame(many);
    const decoded = DecodeGif(Buffer.from(await GifBytes(gif)));
    assert.deepEqual([decoded.width, decoded.height, decoded.loops, decoded.frames.length],
                     [600, 600, true, 2]);
    assert.equal(decoded.frames[0].delay, 10);
    assert.deepEqual(decoded.frames[0].rgba, few);
    // Averaged over 4 x 4 blocks, as the eye sees dithering, each channel within a few levels.
    let worst = 0;
    for (let by = 0; by < 600; by += 4)
      for (let bx = 0; bx < 600; bx += 4)
        for (let c = 0; c < 3; ++c) {
          let difference = 0;
          for (let y = by; y < by + 4; ++y)
            for (let x = bx; x < bx + 4; ++x)
              difference += decoded.frames[1].rgba[4 * (600 * y + x) + c] - many[4 * (600 * y + x) + c];
          worst = Math.max(worst, Math.abs(difference / 16));
        }
    assert.ok(worst < 12, `a block ${worst} levels off`);
  });
});

describe('views equal magnetlinse-render\'s pixel for pixel', () => {
  const views = [
    {lens: [300, 300], focal: '5'},
    {lens: [250, 320], focal: '3'},
    {lens: [100, 450], focal: '3.7'},
    {lens: [580, 20], focal: '1'},
    {source: 'sample2', lens: [0, 600], focal: '10'},
    {source: 'sample2', lens: [333, 277], focal: '7.25'},
    {source: 'sample2', lens: [410, 190], focal: '2.4', spread: '3'},
    {lens: [290, 310], focal: '6', spread: '10'},
    {lens: [300, 300], focal: '5', smooth: true},
    {lens: [250, 320], focal: '3.7', smooth: true},
    {source: 'sample2', lens: [410, 190], focal: '2.4', smooth: true, spread: '3'},
    {lens: [300, 300], focal: '5', field: 'bell'},
    {source: 'sample2', lens: [120, 480], focal: '2.3', field: 'bell', spread: '4'},
  ];
  for (const view of views) {
    test(`${view.source ?? 'sample1'} lens ${view.lens} focal ${view.focal}` +
         `${view.spread ? ` spread ${view.spread} %` : ''}${view.smooth ? ' smooth' : ''}` +
         `${view.field ? ` ${view.field}` : ''}`,
         async () => {
      const page = await OpenPage(Address(view, '&embed=view'));
      AssertSamePixels(await page.CanvasPixels('view'), NativeView(view));
      assert.deepEqual(page.problems, []);
    });
  }

  test('a screenshot of the embedded view at 600 x 600 is the view itself', async () => {
    const view = {lens: [222, 333], focal: '4.6'};
    const page = await browser.NewPage();
    await page.SetViewport(600, 600);
    await page.Open(Address(view, '&embed=view'));
    const screenshot = DecodePng(await page.Screenshot());
    assert.deepEqual([screenshot.width, screenshot.height], [600, 600]);
    AssertSamePixels(screenshot.rgba, NativeView(view));
  });
});

describe('the lens and the focal length', () => {
  let page, box;
  before(async () => {
    page = await browser.NewPage();
    await page.SetViewport(1240, 800);  // pictures at 600 pixels: larger screens enlarge them
    await page.Open(`${origin}/index.html?source=sample1`);
    box = await page.Box('#source');
    assert.equal(box.width, 600);  // one page pixel a picture pixel
  });
  const At = (x, y) => [box.left + x + 0.5, box.top + y + 0.5];
  const Lens = () => page.Evaluate('[magnetlinsePage.state.lensX, magnetlinsePage.state.lensY]');
  const Frames = () => page.Evaluate('magnetlinsePage.frames()');

  test('a click places the lens and the view follows', async () => {
    const frames = await Frames();
    await page.Mouse('mousePressed', ...At(451, 77));
    await page.Mouse('mouseReleased', ...At(451, 77));
    await page.AfterNextFrames();
    assert.deepEqual(await Lens(), [451, 77]);
    assert.ok(await Frames() > frames);
    AssertSamePixels(await page.CanvasPixels('view'), NativeView({lens: [451, 77], focal: 5}));
  });

  test('a drag moves the lens and the view follows', async () => {
    await page.Mouse('mousePressed', ...At(120, 140));
    for (const [x, y] of [[150, 170], [180, 200], [200, 230]]) {
      await page.Mouse('mouseMoved', ...At(x, y));
      await page.AfterNextFrames();
      assert.deepEqual(await Lens(), [x, y]);
    }
    await page.Mouse('mouseReleased', ...At(200, 230));
    await page.Mouse('mouseMoved', ...At(400, 400));  // no longer dragging
    await page.AfterNextFrames();
    assert.deepEqual(await Lens(), [200, 230]);
    AssertSamePixels(await page.CanvasPixels('view'), NativeView({lens: [200, 230], focal: 5}));
  });

  test('a touch drag moves the lens', async () => {
    const Touch = (type, x, y) => page.Send('Input.dispatchTouchEvent',
        {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
    await Touch('touchStart', ...At(300, 100));
    await Touch('touchMove', ...At(320, 130));
    await Touch('touchEnd');
    await page.AfterNextFrames();
    assert.deepEqual(await Lens(), [320, 130]);
  });

  test('the arrow keys move the lens by one pixel, with Shift by ten', async () => {
    await page.Evaluate('magnetlinsePage.state.lensX = 200, magnetlinsePage.state.lensY = 230');
    await page.Evaluate('document.getElementById("source").focus()');
    await page.Key('ArrowRight', 'ArrowRight', 39);
    await page.Key('ArrowUp', 'ArrowUp', 38, 8);  // Shift
    await page.AfterNextFrames();
    assert.deepEqual(await Lens(), [201, 220]);
  });

  test('the slider sets the focal length in tenths and the view follows', async () => {
    await page.Evaluate('document.getElementById("focal-slider").focus()');
    for (let i = 0; i < 3; ++i) await page.Key('ArrowRight', 'ArrowRight', 39);
    await page.AfterNextFrames();
    assert.equal(await page.Evaluate('magnetlinsePage.state.focalLength'), 5.3);
    assert.equal(await page.Evaluate('document.getElementById("focal-text").textContent'), '5.3');
    const lens = await Lens();
    AssertSamePixels(await page.CanvasPixels('view'), NativeView({lens, focal: '5.3'}));
  });

  test('the arrows go to the next whole focal length in their direction', async () => {
    const Click = async (selector) => {
      const arrow = await page.Box(selector);
      await page.Mouse('mousePressed', arrow.left + arrow.width / 2, arrow.top + arrow.height / 2);
      await page.Mouse('mouseReleased', arrow.left + arrow.width / 2, arrow.top + arrow.height / 2);
      await page.AfterNextFrames();
      return page.Evaluate(
          '[magnetlinsePage.state.focalLength, document.getElementById("focal-slider").value]');
    };
    assert.deepEqual(await Click('#focal-down'), [5, '50']);  // from 5.3
    assert.deepEqual(await Click('#focal-down'), [4, '40']);
    assert.deepEqual(await Click('#focal-up'), [5, '50']);
  });

  test('leave no console errors or warnings', () => assert.deepEqual(page.problems, []));
});

describe('the grid of model rows', () => {
  let page;
  before(async () => {
    page = await OpenPage(`${origin}/index.html?source=sample2&lens=280,330&focal=4.6`);
  });

  // The worker's rows, once the page's core has them all, give the views magnetlinse-render
  // gives with rows computed for each view: on the grid's tenths, between them, with the colour
  // channels of a spread and smooth.
  test('is filled by a worker, and the views from it equal magnetlinse-render\'s', async () => {
    await WaitFor(page, 'magnetlinsePage.gridRowsFilled() === 131');
    const views = [
      {focal: '4.7'}, {focal: '1.1'}, {focal: '9.9'}, {focal: '6.3', spread: '2'},
      {focal: '2.2', smooth: true}, {focal: '7.25'},
    ];
    for (const view of views) {
      await page.Evaluate(`(() => {
        const state = magnetlinsePage.state;
        state.focalLength = ${view.focal};
        state.smooth = ${view.smooth ?? false};
        const spread = document.getElementById('spread');
        spread.value = '${view.spread ?? 0}';
        spread.dispatchEvent(new Event('input'));
      })()`);
      await page.AfterNextFrames();
      AssertSamePixels(await page.CanvasPixels('view'),
                       NativeView({source: 'sample2', lens: [280, 330], ...view}));
    }
  });

  test('leaves no console errors or warnings', () => assert.deepEqual(page.problems, []));
});

describe('the whole scene in the address', () => {
  const Message = (page) => page.Evaluate(
      'document.getElementById("message").hidden ? null : document.getElementById("message").textContent');

  test('a scene at 30 kV equals magnetlinse-render\'s pixel for pixel', async () => {
    const page = await OpenPage(
        `${origin}/index.html?source=sample1&lens=280,300&focal=7.1&voltage=30&spread=3&embed=view`);
    AssertSamePixels(await page.CanvasPixels('view'),
                     NativeView({lens: [280, 300], focal: '7.1', voltage: '30', spread: '3'}));
    assert.deepEqual(page.problems, []);
  });

  test('ampere-turns, negative for the reversed current, equal magnetlinse-render\'s', async () => {
    const page = await OpenPage(
        `${origin}/index.html?source=sample2&lens=300,290&ampere_turns=-2000&voltage=12`);
    AssertSamePixels(await page.CanvasPixels('view'),
                     NativeView({source: 'sample2', lens: [300, 290], ampereTurns: '-2000',
                                 voltage: '12'}));
    assert.equal(await page.Evaluate('document.getElementById("reversed").checked'), true);
    assert.equal(await page.Evaluate('document.getElementById("voltage").value'), '12');
    assert.equal(await page.Evaluate('location.search'),
                 '?source=sample2&lens=300,290&ampere_turns=-2000&voltage=12');
  });

  test('a value out of its range is named with its range, and the address shows what is shown',
       async () => {
    const page = await OpenPage(`${origin}/index.html?source=sample2&focal=11`);
    assert.equal(await Message(page), 'focal: 1 to 10, not "11"');
    assert.equal(await page.Evaluate('location.search'), '?source=sample1&lens=300,300&focal=5');
    AssertSamePixels(await page.CanvasPixels('view'), NativeView({lens: [300, 300], focal: '5'}));
  });

  test('an unknown key is refused too, in German with a decimal comma', async () => {
    const page = await OpenPage(`${origin}/index.html?lang=de&voltage=0.05`);
    assert.equal(await Message(page), 'voltage: 0,1 bis 300, nicht "0.05"');
    const other = await OpenPage(`${origin}/index.html?zoom=2`);
    assert.equal(await Message(other), 'Unknown key "zoom"');
  });

  test('the voltage control changes the view and the address', async () => {
    const page = await OpenPage(`${origin}/index.html?source=sample1&lens=300,300&focal=4`);
    await page.Evaluate(`(() => {
      const voltage = document.getElementById('voltage');
      voltage.value = '30';
      voltage.dispatchEvent(new Event('change'));
    })()`);
    await page.AfterNextFrames();
    AssertSamePixels(await page.CanvasPixels('view'),
                     NativeView({lens: [300, 300], focal: '4', voltage: '30'}));
    await WaitFor(page, 'location.search.includes("voltage=30")');
    assert.deepEqual(page.problems, []);
  });
});

describe('the second lens', () => {
  const Message = (page) => page.Evaluate(
      'document.getElementById("message").hidden ? null : document.getElementById("message").textContent');

  test('in the address, the view is the column\'s as magnetlinse-render --scene makes it',
       async () => {
    for (const lens2 of ['loop:10:8', 'bell:3.5:2.5:reversed']) {
      const query = `source=sample2&lens=280,310&focal=4.2&lens2=${lens2}`;
      const page = await OpenPage(`${origin}/index.html?${query}`);
      AssertSamePixels(await page.CanvasPixels('view'), NativeSceneView(query));
      assert.equal(await page.Evaluate('location.search'), `?${query}`);
      assert.equal(await page.Evaluate('document.getElementById("second-lens-on").checked'), true);
      assert.deepEqual(page.problems, []);
    }
  });

  test('is off at start; switched on and changed, the address carries it and the view follows',
       async () => {
    const page = await OpenPage(`${origin}/index.html?source=sample1&lens=300,300&focal=5`);
    assert.equal(await page.Evaluate('document.getElementById("second-lens-on").checked'), false);
    await page.Evaluate(`(() => {
      const on = document.getElementById('second-lens-on');
      on.checked = true;
      on.dispatchEvent(new Event('change'));
      const distance = document.getElementById('second-distance');
      distance.value = '8';
      distance.dispatchEvent(new Event('change'));
      const reversed = document.getElementById('second-reversed');
      reversed.checked = true;
      reversed.dispatchEvent(new Event('change'));
    })()`);
    await page.AfterNextFrames();
    const query = 'source=sample1&lens=300,300&focal=5&lens2=loop:5:8:reversed';
    await WaitFor(page, `location.search === '?${query}'`);
    AssertSamePixels(await page.CanvasPixels('view'), NativeSceneView(query));
    assert.deepEqual(page.problems, []);
  });

  test('a value out of its range is named with the ranges', async () => {
    const page = await OpenPage(`${origin}/index.html?lens2=loop:5:30`);
    assert.equal(await Message(page), 'lens2: FIELD:F:DISTANCE[:reversed], FIELD loop or bell, ' +
                                      'F 1 to 10 or ni=AMPERE_TURNS, DISTANCE 0.5 to 20, not "loop:5:30"');
    assert.equal(await page.Evaluate('location.search'), '?source=sample1&lens=300,300&focal=5');
  });
});

describe('the language', () => {
  const Texts = (page) => page.Evaluate(`[document.documentElement.lang,
      document.querySelector('label[for=focal-slider]').textContent,
      document.getElementById('save').textContent,
      document.getElementById('focal-text').textContent]`);

  test('is German for a German browser', async () => {
    const german = await Browser.Launch({languages: 'de-DE,de'});
    try {
      const page = await OpenPage(`${origin}/index.html?focal=3.7`, german);
      assert.deepEqual(await Texts(page), ['de', 'Brennweite', 'Speichern', '3,7']);
      assert.equal(await page.Evaluate('document.title'), 'Magnetlinse');
    } finally {
      await german.Close();
    }
  });

  test('is English for an English browser', async () => {
    const page = await OpenPage(`${origin}/index.html?focal=3.7`);
    assert.deepEqual(await Texts(page), ['en', 'Focal length', 'Save', '3.7']);
  });

  test('is what lang= says', async () => {
    const page = await OpenPage(`${origin}/index.html?focal=3.7&lang=de`);
    assert.deepEqual(await Texts(page), ['de', 'Brennweite', 'Speichern', '3,7']);
  });

  test('saves an animation of the focal length whose frames are the views', async () => {
    const page = await OpenPage(`${origin}/index.html?source=sample1&lens=250,320&focal=5&lang=de`);
    const saved = await page.Evaluate(`new Promise((done) => {
      HTMLAnchorElement.prototype.click = async function () {
        const bytes = new Uint8Array(await (await fetch(this.href)).arrayBuffer());
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        done({name: this.download, base64: btoa(text)});
      };
      document.getElementById('save-animation').click();
      document.getElementById('animation-to').value = '3';
      document.getElementById('animation-frames').value = '3';
      document.getElementById('animation-fps').value = '4';
      document.getElementById('animation-start').click();
    })`);
    assert.equal(saved.name, 'magnetlinse-brennweite-5-bis-3.gif');
    const gif = DecodeGif(Buffer.from(saved.base64, 'base64'));
    assert.equal(gif.loops, true);
    assert.equal(gif.frames.length, 3);
    for (const [k, focal] of ['5', '4', '3'].entries()) {
      assert.equal(gif.frames[k].delay, 25);
      AssertSamePixels(gif.frames[k].rgba, NativeView({lens: [250, 320], focal}));
    }
    assert.equal(await page.Evaluate(`document.getElementById('animation').open`), false);
    assert.deepEqual(page.problems, []);
  });

  test('names a saved view as the window does', async () => {
    const SavedName = async (query) => {
      const page = await OpenPage(`${origin}/index.html?${query}`);
      return page.Evaluate(`new Promise((done) => {
        HTMLAnchorElement.prototype.click = function () { done(this.download); };
        document.getElementById('save').click();
      })`);
    };
    assert.equal(await SavedName('focal=3.7&lang=de'), 'magnetlinse-brennweite-3,7.png');
    assert.equal(await SavedName('focal=3.7&lang=en'), 'magnetlinse-focal-length-3.7.png');
    assert.equal(await SavedName('focal=10&lang=en'), 'magnetlinse-focal-length-10.png');
  });
});

// A width x height bitmap file of one colour, 24 bits a pixel.
function BitmapFile(width, height, [red, green, blue]) {
  const rowBytes = Math.ceil((width * 3) / 4) * 4;
  const file = Buffer.alloc(54 + rowBytes * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) file.set([blue, green, red], 54 + y * rowBytes + x * 3);
  return file;
}

describe('opening a picture from the device', () => {
  let page;
  before(async () => {
    page = await OpenPage(`${origin}/index.html?source=sample2`);
  });
  async function Open(name, bytes) {
    const path = join(work, name);
    writeFileSync(path, bytes);
    const {root} = await page.Send('DOM.getDocument');
    const {nodeId} = await page.Send('DOM.querySelector', {nodeId: root.nodeId,
                                                           selector: '#open-file'});
    await page.Send('DOM.setFileInputFiles', {files: [path], nodeId});
  }
  const Message = () => page.Evaluate(
      'document.getElementById("message").hidden ? null : document.getElementById("message").textContent');

  test('a broken picture gives the message and leaves the picture', async () => {
    const before = await page.CanvasPixels('source');
    await Open('broken.png', Buffer.from('not a picture at all'));
    await WaitFor(page, '!document.getElementById("message").hidden');
    assert.equal(await Message(), 'PNG picture is invalid');
    assert.equal(await page.Evaluate('magnetlinsePage.state.source'), 'sample2');
    AssertSamePixels(await page.CanvasPixels('source'), before);
  });

  test('a file of no picture kind is named by its extension', async () => {
    await Open('notes.txt', Buffer.from('hello'));
    await WaitFor(page, 'document.getElementById("message").textContent.includes(".txt")');
    assert.equal(await Message(), 'Unknown picture file extension (.txt)');
  });

  test('a picture is fitted into 600 x 600, centred on white, and the lens looks at it',
       async () => {
    await Open('wide.bmp', BitmapFile(300, 150, [200, 0, 0]));
    await WaitFor(page, 'magnetlinsePage.state.source === "own"');
    await page.AfterNextFrames();
    assert.equal(await Message(), null);
    assert.equal(await page.Evaluate(
        'document.querySelector("input[name=source][value=own]").checked'), true);
    const fitted = await page.CanvasPixels('source');
    const Pixel = (x, y) => [...fitted.subarray(4 * (600 * y + x), 4 * (600 * y + x) + 4)];
    assert.deepEqual(Pixel(100, 100), [255, 255, 255, 255]);  // above: 600 x 300 from y = 150
    assert.deepEqual(Pixel(100, 160), [200, 0, 0, 255]);
    assert.deepEqual(Pixel(100, 440), [200, 0, 0, 255]);
    assert.deepEqual(Pixel(100, 460), [255, 255, 255, 255]);
    const view = await page.CanvasPixels('view');
    assert.deepEqual([...view.subarray(4 * (600 * 300 + 300), 4 * (600 * 300 + 300) + 4)],
                     [200, 0, 0, 255]);  // the lens centre looks at the red picture
    assert.equal(await page.Evaluate('document.getElementById("link-note").hidden'), false);
    assert.equal(await page.Evaluate('document.getElementById("link-note").textContent'),
                 'An own picture cannot be part of the link: the link shows sample picture 1');
  });

  test('a small file declaring a huge progressive picture is refused as too large', async () => {
    const before = await page.CanvasPixels('source');
    await Open('bomb.jpg', readFileSync(join(kRegressions, 'jpeg-progressive-declares-40000-squared.jpg')));
    await WaitFor(page, 'document.getElementById("message").textContent.includes("40000")');
    assert.equal(await Message(), 'JPEG picture is too large (40000 × 40000 pixels): decoding it ' +
                                  'would take 9156 MB of memory, more than the allowed 256 MB');
    AssertSamePixels(await page.CanvasPixels('source'), before);
  });

  test('a valid SVG drawing is opened and fitted', async () => {
    await Open('drawing.svg', Buffer.from(
        '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">' +
        '<rect width="200" height="100" fill="rgb(0,0,200)"/></svg>'));
    await WaitFor(page, 'magnetlinsePage.state.source === "own" && ' +
                        'document.getElementById("message").hidden');
    await page.AfterNextFrames();
    const fitted = await page.CanvasPixels('source');
    const Pixel = (x, y) => [...fitted.subarray(4 * (600 * y + x), 4 * (600 * y + x) + 4)];
    assert.deepEqual(Pixel(300, 100), [255, 255, 255, 255]);  // 600 x 300 from y = 150
    assert.deepEqual(Pixel(300, 300), [0, 0, 200, 255]);
  });

  test('leaves no console errors or warnings', () => assert.deepEqual(page.problems, []));
});

DescribePaths({origin: () => origin, browser: () => browser, render, OpenPage, WaitFor});
