// Speed of the browser edition's live view, beside magnetlinse-live-bench's BM_LiveFrame: one
// frame is a pointer move of a drag on the page's picture, the lens following it, the view
// rendered by the WebAssembly core and painted into the view's canvas, timed in the page with
// performance.now() from the move's arrival to the canvas holding the view.  The drag runs
// diagonally across the whole picture, corners included, in headless chromium.
//   node bench/web/live_frame.mjs SITE_FOLDER [ROUNDS]

import {ServeFolder} from '../../web/serve.mjs';
import {Browser} from '../../tests/web/chromium.mjs';

const kDragPositions = 600;
const [site, roundsText = '10'] = process.argv.slice(2);

// Times each frame: from the move reaching the window to the view's canvas being readable.
const kTimer = `(() => {
  window.liveFrames = [];
  let start = 0;
  window.addEventListener('pointermove', () => { start = performance.now(); }, {capture: true});
  const view = document.getElementById('view').getContext('2d');
  document.getElementById('source').addEventListener('pointermove', () => {
    view.getImageData(0, 0, 1, 1);
    liveFrames.push(performance.now() - start);
  });
  return true;
})()`;

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function DragRound(page, box) {
  const At = (i) => {
    const d = Math.floor((i * 600) / (kDragPositions - 1));
    return [box.left + d * (box.width / 600) + 0.25, box.top + d * (box.height / 600) + 0.25];
  };
  await page.Evaluate('liveFrames.length = 0');
  const framesBefore = await page.Evaluate('magnetlinsePage.frames()');
  await page.Mouse('mousePressed', ...At(0));
  for (let i = 1; i <= kDragPositions; ++i) await page.Mouse('mouseMoved', ...At(i % kDragPositions));
  await page.Mouse('mouseReleased', ...At(0));
  const times = await page.Evaluate('liveFrames');
  const frames = (await page.Evaluate('magnetlinsePage.frames()')) - framesBefore - 1;
  if (frames !== times.length) throw new Error(`${times.length} moves timed, ${frames} views shown`);
  return times;
}

const server = await ServeFolder(site, 0);
const browser = await Browser.Launch();
try {
  const page = await browser.NewPage();
  await page.SetViewport(1300, 900);
  await page.Open(`http://127.0.0.1:${server.address().port}/index.html?source=sample1`);
  // A first visit opens the explanation, which would take the keys and the pointer: the
  // benchmark visits as one who has seen it.
  await page.Evaluate(`localStorage.setItem('magnetlinse-explanation-shown', '1')`);
  await page.Open(`http://127.0.0.1:${server.address().port}/index.html?source=sample1`);
  await page.Evaluate(kTimer);
  const box = await page.Box('#source');
  const medians = [], means = [];
  let slowest = 0;
  for (let round = 0; round < Number(roundsText); ++round) {
    const times = await DragRound(page, box);
    medians.push(Median(times));
    means.push(times.reduce((a, b) => a + b, 0) / times.length);
    slowest = Math.max(slowest, ...times);
  }
  const text = (ms) => `${ms.toFixed(3)} ms`;
  console.log(`browser live frame (${kDragPositions} moves a round, ${medians.length} rounds):`);
  console.log(`  median of round medians ${text(Median(medians))}, of round means ${text(Median(means))}` +
              ` (means ${text(Math.min(...means))} to ${text(Math.max(...means))}), slowest ${text(slowest)}`);
} finally {
  await browser.Close();
  server.close();
}
