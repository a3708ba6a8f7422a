// Speed of the browser edition's slider at focal lengths between the table's whole ones, beside
// the window's BM_SliderFrame: one frame is an arrow key on the focused slider, the focal length
// a tenth further, the view rendered by the WebAssembly core (its row from the grid the worker
// filled, the row's map built, the gather) and painted into the view's canvas, timed in the page
// with performance.now() from the key's arrival to the canvas holding the view.  The slider runs
// from 1 to 10 and back; frames at whole focal lengths (the table's rows) are left out.  The grid
// is filled first; with --while-filling the rounds run from the page's start instead, the rows
// computed where the grid does not have them yet.
//   node bench/web/slider_frame.mjs SITE_FOLDER [ROUNDS] [--while-filling]

import {ServeFolder} from '../../web/serve.mjs';
import {Browser} from '../../tests/web/chromium.mjs';

const options = process.argv.slice(2).filter((a) => a.startsWith('--'));
const [site, roundsText = '3'] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const whileFilling = options.includes('--while-filling');

const kTimer = `(() => {
  window.sliderFrames = [];
  let start = 0;
  window.addEventListener('keydown', () => { start = performance.now(); }, {capture: true});
  const view = document.getElementById('view').getContext('2d');
  document.getElementById('focal-slider').addEventListener('input', () => {
    view.getImageData(0, 0, 1, 1);
    const focal = magnetlinsePage.state.focalLength;
    if (focal !== Math.round(focal)) sliderFrames.push(performance.now() - start);
  });
  document.getElementById('focal-slider').focus();
  return true;
})()`;

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const server = await ServeFolder(site, 0);
const browser = await Browser.Launch();
try {
  const page = await browser.NewPage();
  await page.SetViewport(1300, 900);
  await page.Open(`http://127.0.0.1:${server.address().port}/index.html?source=sample1&focal=1`);
  // A first visit opens the explanation, which would take the keys and the pointer: the
  // benchmark visits as one who has seen it.
  await page.Evaluate(`localStorage.setItem('magnetlinse-explanation-shown', '1')`);
  await page.Open(`http://127.0.0.1:${server.address().port}/index.html?source=sample1&focal=1`);
  await page.Evaluate(kTimer);
  if (!whileFilling) {
    await page.Evaluate(`new Promise((done) => {
      const check = () => magnetlinsePage.gridRowsFilled() === 131 ? done(true) : setTimeout(check, 50);
      check();
    })`);
  }
  const medians = [], means = [];
  let slowest = 0;
  for (let round = 0; round < Number(roundsText); ++round) {
    await page.Evaluate('sliderFrames.length = 0');
    for (const key of ['ArrowRight', 'ArrowLeft'])
      for (let i = 0; i < 90; ++i) await page.Key(key, key, key === 'ArrowRight' ? 39 : 37);
    const times = await page.Evaluate('sliderFrames');
    if (times.length !== 162) throw new Error(`${times.length} frames between whole focal lengths`);
    medians.push(Median(times));
    means.push(times.reduce((a, b) => a + b, 0) / times.length);
    slowest = Math.max(slowest, ...times);
  }
  const text = (ms) => `${ms.toFixed(3)} ms`;
  console.log(`browser slider frame between whole focal lengths (162 a round, ${medians.length}` +
              ` rounds${whileFilling ? ', from the start, the grid filling' : ', grid filled'}):`);
  console.log(`  median of round medians ${text(Median(medians))}, of round means ${text(Median(means))}` +
              ` (means ${text(Math.min(...means))} to ${text(Math.max(...means))}), slowest ${text(slowest)}`);
} finally {
  await browser.Close();
  server.close();
}
