// The electron paths in the page ("Elektronenbahnen"), as browser_tests.mjs runs them: what the
// canvases show is checked against magnetlinse-render --print-paths (the core's paths, as the
// window's paths window has them) and --print-lens (the lens's figures), and the panel against
// the phone's and the large screen's measures.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {describe, test} from 'node:test';

// context: {origin(), browser(), render, OpenPage(url), WaitFor(page, condition)}.
export function DescribePaths(context) {
  const {render, OpenPage, WaitFor} = context;
  const Printed = (option, args) => JSON.parse(execFileSync(render, [option, ...args]).toString());

  // Waits until the panel shows the paths of the scene shown, drawn.
  const PathsShown = (page) => WaitFor(
      page, 'magnetlinsePage.paths()?.upToDate && magnetlinsePage.paths().drawn !== null');
  const Shown = (page) => page.Evaluate(`(() => {
    const paths = magnetlinsePage.paths();
    return {data: paths.data, drawn: paths.drawn,
            numbers: document.getElementById('paths-numbers').textContent,
            figures: document.getElementById('paths-figures').textContent};
  })()`);

  // A point of a drawing's frame: h across, v upwards, as the frame's record places it.
  const At = (frame, h, v) => [frame.left + (h - frame.hMin) * frame.scale,
                               frame.top + (frame.vMax - v) * frame.scale];
  const AssertNear = (actual, expected, tolerance, what) => assert.ok(
      Math.abs(actual - expected) <= tolerance, `${what}: ${actual} instead of ${expected}`);
  const AssertPointsNear = (drawn, expected, what) => {
    assert.equal(drawn.length, expected.length, what);
    drawn.forEach(([x, y], k) => {
      AssertNear(x, expected[k][0], 1e-6, `${what}, point ${k} x`);
      AssertNear(y, expected[k][1], 1e-6, `${what}, point ${k} y`);
    });
  };

  // The canvas pixel (RGBA) under a point of the drawing given in CSS pixels.
  const PixelAt = (page, id, [x, y]) => page.Evaluate(`(() => {
    const canvas = document.getElementById('${id}');
    const ratio = canvas.width / canvas.clientWidth;
    const copy = document.createElement('canvas');
    [copy.width, copy.height] = [canvas.width, canvas.height];
    const context = copy.getContext('2d', {willReadFrequently: true});
    context.drawImage(canvas, 0, 0);
    return [...context.getImageData(Math.floor(${x} * ratio), Math.floor(${y} * ratio), 1, 1).data];
  })()`);
  const PathColours = (page) => page.Evaluate(`(async () => {
    const drawing = await import('./paths_drawing.js');
    return {paths: [0, 1, 2, 3, 4, 5, 6, 7].map((i) => drawing.PathColour(i)),
            energies: [-1, 0, 1].map((d) => drawing.EnergyPathColour(d))};
  })()`);
  const AssertColour = (pixel, colour, what) => colour.forEach((c, i) =>
      AssertNear(pixel[i], c, 3, `${what}: ${pixel} instead of ${colour}`));

  // The scene's paths as magnetlinse-render prints them, and its lens's figures.
  const PrintedScene = (cli, radiusMM) => ({
    printed: Printed('--print-paths', [...cli, '--loop-radius', String(radiusMM)]),
    lens: Printed('--print-lens', [...cli, '--loop-radius', String(radiusMM)]), radiusMM});

  // The same lens with the current reversed: every path mirrored across the plane y = 0, the
  // strength and the turning of the other sign, the figures the same.
  const Reversed = ({printed, lens, radiusMM}) => {
    const Mirror = (paths) => paths.map((path) => ({
      ...path, points: path.points.map(([x, y, z]) => [x, -y, z])}));
    return {printed: {...printed, kappa: -printed.kappa, reversed_current: true,
                      paths: Mirror(printed.paths), energy_paths: Mirror(printed.energy_paths),
                      tangential: printed.tangential.map((v) => -v),
                      turning_deg: printed.turning_deg.map((v) => -v)},
            lens: {...lens, kappa: -lens.kappa}, radiusMM};
  };

  // The paths of the scene drawn where the core has them, its figures as --print-lens gives them.
  async function AssertShowsScene(page, {printed, lens, radiusMM}, {energyRadius = 300} = {}) {
    const {data, drawn, numbers, figures} = await Shown(page);

    // The side view: every point of every path where the frame puts it, and the frame within
    // the canvas holding the whole way from the pinhole to the picture plane.
    const side = drawn.side.frame;
    const width = await page.Evaluate(`document.getElementById('paths-side').clientWidth`);
    assert.ok(side.left >= 0 && At(side, Math.ceil(printed.picture_z) + 0.3, 0)[0] <= width,
              JSON.stringify(side));
    AssertNear(side.hMin, Math.floor(printed.pinhole_z) - 0.3, 1e-12, 'the side view begins');
    printed.paths.forEach((path, i) => AssertPointsNear(
        drawn.side.paths[i], path.points.map(([x, , z]) => At(side, z, x)), `side path ${i}`));
    printed.energy_paths.forEach((path, i) => AssertPointsNear(
        drawn.side.energyPaths[i], path.points.map(([x, , z]) => At(side, z, x)),
        `side energy path ${i}`));
    // The focal points at the lens's own: F_o, and F' and F where the projective ones lie.
    const marks = Object.fromEntries(drawn.side.focalPoints.map((mark) => [mark.name, mark.z]));
    AssertNear(marks['Fₒ'], lens.objective_focal_point, 1e-9, 'Fₒ');
    if ('F′' in marks) AssertNear(marks['F′'], lens.projective_focal_point, 1e-9, 'F′');

    // The view along the axis: each path's landing point in picture pixels, in its colour.
    const s = printed.pixels_per_loop_radius;
    const end = drawn.end.frame;
    const colours = await PathColours(page);
    let coloured = 0;
    for (const [i, path] of printed.paths.entries()) {
      const [x, y] = path.points.at(-1);
      const landing = At(end, s * x, -s * y);
      AssertPointsNear([drawn.end.landings[i]], [landing], `landing point ${i}`);
      // Its dot's middle, where no dot drawn after it covers it.
      const covered = drawn.end.landings.slice(i + 1).some(
          ([lx, ly]) => Math.hypot(lx - landing[0], ly - landing[1]) < 6);
      if (printed.energy_paths.length === 0 && !covered) {
        AssertColour(await PixelAt(page, 'paths-end', landing), colours.paths[i], `landing ${i}`);
        ++coloured;
      }
    }
    if (printed.energy_paths.length === 0) assert.ok(coloured >= 3, `${coloured} dots seen`);
    for (const [i, path] of printed.energy_paths.entries()) {
      const [x, y] = path.points.at(-1);
      const landing = At(end, s * x, -s * y);
      AssertPointsNear([drawn.end.energyLandings[i]], [landing], `energy landing ${i}`);
      const covered = drawn.end.energyLandings.slice(i + 1).some(
          ([lx, ly]) => Math.hypot(lx - landing[0], ly - landing[1]) < 7);
      if (!covered) {
        AssertColour(await PixelAt(page, 'paths-end', landing), colours.energies[i],
                     `energy landing ${i}`);
      }
    }
    assert.equal(data.energy_paths_radius, energyRadius);

    // The lens curves: Radial and Tangential of every radius, the turning from radius 2.
    const curves = drawn.curves;
    const CurveAt = (chart, radius, value) => [
      chart.plot.left + (radius / 425) * (chart.plot.right - chart.plot.left),
      chart.plot.bottom - ((value - chart.range.from) / (chart.range.to - chart.range.from)) *
                              (chart.plot.bottom - chart.plot.top)];
    AssertPointsNear(curves.lines[0], printed.radial.map((v, i) => CurveAt(curves, i + 1, v)), 'Radial');
    AssertPointsNear(curves.lines[1], printed.tangential.map((v, i) => CurveAt(curves, i + 1, v)),
                     'Tangential');
    const turning = drawn.turning;
    AssertPointsNear(turning.lines[0],
                     printed.turning_deg.slice(1).map((v, i) => CurveAt(turning, i + 2, v)), 'turning');
    for (const value of [...printed.radial, ...printed.tangential])
      assert.ok(value >= curves.range.from && value <= curves.range.to, `${value} off the chart`);

    // The figures line: the lens's strength and figures, in loop radii and millimetres.
    AssertNear(data.kappa, lens.kappa, 1e-12, 'kappa');
    assert.ok(numbers.includes(`Lens strength κ = ${lens.kappa.toFixed(3)}`), numbers);
    assert.ok(numbers.includes(`Image rotation at 100 pixels: ${printed.turning_deg[99].toFixed(1)} degrees`),
              numbers);
    for (const [name, label] of [['objective_focal_length', 'f_o = '],
                                 ['objective_focal_point', 'focal point '],
                                 ['projective_focal_length', 'f_p = '],
                                 ['spherical_aberration', 'Cs = '],
                                 ['chromatic_aberration', 'Cc = ']]) {
      const shown = `${label}${lens[name].toFixed(3)} a = ${lens[`${name}_mm`].toFixed(2)} mm`;
      assert.ok(figures.includes(shown), `${shown} in ${figures}`);
    }
    AssertNear(data.figures.loop_radius_mm, radiusMM, 0, 'the loop radius');
    return {printed, drawn};
  }

  describe('the electron paths in the page', () => {
    test('are the core\'s paths and figures, drawn where they lie', async () => {
      const page = await context.browser().NewPage();
      await page.SetViewport(1240, 1400);
      await page.Open(`${context.origin()}/index.html?focal=3.7&radius_mm=12.5&lang=en`);
      await PathsShown(page);
      await AssertShowsScene(page, PrintedScene(['--focal', '3.7'], 12.5));
      assert.deepEqual(page.problems, []);
    });

    test('have the carried table\'s entries beside the curves at whole focal lengths', async () => {
      const page = await OpenPage(`${context.origin()}/index.html?focal=3&lang=en`);
      await PathsShown(page);
      const {printed} = await AssertShowsScene(page, PrintedScene(['--focal', '3'], 10));
      const {drawn} = await Shown(page);
      const curves = drawn.curves;
      const CurveAt = (radius, value) => [
        curves.plot.left + (radius / 425) * (curves.plot.right - curves.plot.left),
        curves.plot.bottom - ((value - curves.range.from) / (curves.range.to - curves.range.from)) *
                                 (curves.plot.bottom - curves.plot.top)];
      const radii = Array.from({length: 42}, (_, k) => 10 * (k + 1));
      AssertPointsNear(curves.points[0], radii.map((r) => CurveAt(r, printed.table_radial[r - 1])),
                       'the table\'s Radial');
      AssertPointsNear(curves.points[1], radii.map((r) => CurveAt(r, printed.table_tangential[r - 1])),
                       'the table\'s Tangential');
    });

    test('of the bell-shaped field, the reversed current and three energies', async () => {
      const page = await context.browser().NewPage();
      await page.SetViewport(1240, 1400);
      await page.Open(`${context.origin()}/index.html?field=bell&ampere_turns=-2000&voltage=12` +
                      '&spread=4&lang=en');
      await PathsShown(page);
      const cli = ['--field', 'bell', '--ampere-turns', '-2000', '--voltage', '12',
                   '--energy-spread', '4'];
      const {printed} = await AssertShowsScene(page, PrintedScene(cli, 10));
      assert.equal(printed.reversed_current, true);
      // A tap on the lens curves chooses the radius of the three energies' paths: the middle
      // energy's path is then the drawn path of that radius.
      await page.Evaluate(`document.getElementById('paths-curves').scrollIntoView()`);
      const {drawn} = await Shown(page);
      const box = await page.Box('#paths-curves');
      const x = drawn.curves.plot.left + (200 / 425) * (drawn.curves.plot.right - drawn.curves.plot.left);
      await page.Mouse('mousePressed', box.left + x, box.top + box.height / 2);
      await page.Mouse('mouseReleased', box.left + x, box.top + box.height / 2);
      await WaitFor(page, 'magnetlinsePage.paths().data.energy_paths_radius === 200 && ' +
                          'magnetlinsePage.paths().upToDate');
      const middle = (await Shown(page)).data.energy_paths[1].points;
      assert.equal(middle.length, printed.paths[3].points.length);
      middle.forEach((point, k) => point.forEach((c, j) =>
          AssertNear(c, printed.paths[3].points[k][j], 1e-9, `the middle energy's point ${k}`)));
      assert.deepEqual(page.problems, []);
    });

    test('follow the scene\'s controls, computed by the worker', async () => {
      const page = await OpenPage(`${context.origin()}/index.html?focal=5&lang=en`);
      await PathsShown(page);
      await WaitFor(page, 'magnetlinsePage.paths().workerReady');
      const computedHere = await page.Evaluate('magnetlinsePage.paths().computed.here');
      const Change = (id, property, value, event) => page.Evaluate(`(() => {
        const control = document.getElementById('${id}');
        control.${property} = ${JSON.stringify(value)};
        control.dispatchEvent(new Event('${event}'));
      })()`);
      await Change('focal-slider', 'value', '42', 'input');
      await Change('field', 'value', 'bell', 'change');
      await Change('reversed', 'checked', true, 'change');
      await Change('radius', 'value', '7.5', 'change');
      await PathsShown(page);
      // The reversed current of a focal length: magnetlinse-render's forward paths mirrored.
      await AssertShowsScene(page, Reversed(PrintedScene(['--field', 'bell', '--focal', '4.2'], 7.5)));
      // A voltage with an energy spread: the paths of the three energies at that voltage.
      await Change('voltage', 'value', '30', 'change');
      await Change('spread', 'value', '5', 'input');
      await PathsShown(page);
      const {data} = await AssertShowsScene(page, Reversed(PrintedScene(
          ['--field', 'bell', '--focal', '4.2', '--voltage', '30', '--energy-spread', '5'], 7.5)))
          .then(() => Shown(page));
      assert.equal(data.voltage_kV, 30);
      assert.equal(data.energy_paths.length, 3);
      const computed = await page.Evaluate('magnetlinsePage.paths().computed');
      assert.equal(computed.here, computedHere, 'none computed in the page itself');
      assert.ok(computed.byWorker >= 2, JSON.stringify(computed));
      assert.deepEqual(page.problems, []);
    });

    test('speak German and English as the page does', async () => {
      const Texts = async (lang) => {
        const page = await OpenPage(`${context.origin()}/index.html?focal=3.7&lang=${lang}`);
        await PathsShown(page);
        return page.Evaluate(`[document.querySelector('#paths summary').textContent,
                               document.getElementById('paths-numbers').textContent,
                               document.getElementById('paths-figures').textContent]`);
      };
      const [germanTitle, germanNumbers, germanFigures] = await Texts('de');
      assert.equal(germanTitle, 'Elektronenbahnen');
      assert.match(germanNumbers, /^Brennweite 3,7 \(relative Einheiten\) +Linsenstärke κ = 3,701/);
      assert.match(germanFigures, /^Objektiv: Brennweite f_o = 0,696 a = 6,96 mm/);
      const [englishTitle, englishNumbers, englishFigures] = await Texts('en');
      assert.equal(englishTitle, 'Electron paths');
      assert.match(englishNumbers, /^Focal length 3\.7 \(relative units\) +Lens strength κ = 3\.701/);
      assert.match(englishFigures, /^Objective: focal length f_o = 0\.696 a = 6\.96 mm/);
    });

    test('are computed by the page itself where no worker can start', async () => {
      const page = await context.browser().NewPage();
      await page.Send('Page.addScriptToEvaluateOnNewDocument', {source: 'delete window.Worker;'});
      await page.Open(`${context.origin()}/index.html?focal=6&lang=en`);
      await PathsShown(page);
      const {data} = await Shown(page);
      assert.equal(data.focal_length, 6);
      assert.equal(await page.Evaluate('magnetlinsePage.paths().computed.byWorker'), 0);
      assert.deepEqual(page.problems, []);
    });

    // The canvases' sizes and where they stand, measured in the page.
    const Measures = `(() => {
      const boxes = [...document.querySelectorAll('#paths summary, #paths canvas')].map((e) => {
        const box = e.getBoundingClientRect();
        return {id: e.id || e.tagName, left: box.left, right: box.right, width: box.width,
                height: box.height, pixels: e.width, ratio: devicePixelRatio};
      });
      return {scrollWidth: document.documentElement.scrollWidth, boxes};
    })()`;

    test('fit a 390 x 844 phone: nothing scrolls sideways, the title is a finger high', async () => {
      const page = await context.browser().NewPage();
      await page.Send('Emulation.setDeviceMetricsOverride',
                      {width: 390, height: 844, deviceScaleFactor: 3, mobile: true});
      await page.Send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
      await page.Open(`${context.origin()}/index.html?focal=2.5`);
      await PathsShown(page);
      const {scrollWidth, boxes} = await page.Evaluate(Measures);
      assert.equal(scrollWidth, 390);
      for (const box of boxes) {
        assert.ok(box.left >= 0 && box.right <= 390, JSON.stringify(box));
        if (box.id === 'SUMMARY') assert.ok(box.height >= 44, JSON.stringify(box));
        else {
          assert.ok(box.width >= 300, JSON.stringify(box));
          assert.equal(box.pixels, Math.round(box.width * 3), JSON.stringify(box));  // crisp
        }
      }
      assert.deepEqual(page.problems, []);
    });

    test('grow on a 1920 x 1080 screen, drawn crisp', async () => {
      const page = await context.browser().NewPage();
      await page.SetViewport(1920, 1080);
      await page.Open(`${context.origin()}/index.html?focal=2.5`);
      await PathsShown(page);
      const {scrollWidth, boxes} = await page.Evaluate(Measures);
      assert.equal(scrollWidth, 1920);
      const side = boxes.find((box) => box.id === 'paths-side');
      assert.ok(side.width >= 1000, JSON.stringify(side));
      for (const box of boxes.filter((b) => b.id !== 'SUMMARY'))
        assert.equal(box.pixels, Math.round(box.width), JSON.stringify(box));
    });
  });
}
