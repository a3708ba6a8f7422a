// "Elektronenbahnen" in the page: what the window's paths window shows of the scene shown, below
// the controls: the figures line (the focal length, the lens strength, the image's turning, and
// the lens's own focal lengths and aberrations in loop radii and millimetres), the side view,
// the view from the eye along the axis and the lens curves.  The lens core computes all of it
// (magnetlinse_scene_paths, the same lens::ScenePathsJson as magnetlinse-render --print-paths);
// a worker running the same core computes them (paths_worker.js), so that a drag of the slider
// stays as quick as without them, and the panel follows each change as soon as it can.

import {DrawDisplacementCurves, DrawEndView, DrawSideView, DrawTurningCurve}
    from './paths_drawing.js';

const kEnglish = new Map([
  ['Elektronenbahnen', 'Electron paths'],
  ['Brennweite %1 (relative Einheiten)     Linsenstärke κ = %2     Bilddrehung bei 100 Pixel: ' +
   '%3 Grad     bei 400 Pixel: %4 Grad',
   'Focal length %1 (relative units)     Lens strength κ = %2     Image rotation at 100 pixels: ' +
   '%3 degrees     at 400 pixels: %4 degrees'],
  ['%1 a = %2 mm', '%1 a = %2 mm'],
  ['Objektiv: Brennweite f_o = %1, Brennpunkt %2 hinter der Mitte.  Projektiv: Brennweite ' +
   'f_p = %3, Brennpunkt %4.  Öffnungsfehler Cs = %5, Farbfehler Cc = %6.  (Die „Brennweite“ %7 ' +
   'des Programms ist eine Stärkeskala, keine Länge.)',
   'Objective: focal length f_o = %1, focal point %2 behind the centre.  Projective: focal ' +
   'length f_p = %3, focal point %4.  Spherical aberration Cs = %5, chromatic aberration Cc = ' +
   '%6.  (The program\'s “focal length” %7 is a strength scale, not a length.)'],
  ['Flachspule: Windungen zum Ring hin dichter', 'Flat winding: turns densest at the ring'],
  ['Lochblende (Auge)', 'Pinhole (eye)'],
  ['Bildebene', 'Image plane'],
  ['Blickradius', 'Viewing radius'],
  ['%1 Pixel', '%1 pixels'],
  ['z entlang der Achse (Schleifenradien)', 'z along the axis (loop radii)'],
  ['Seitenansicht: Bahnen von der Lochblende zur Bildebene',
   'Side view: paths from the pinhole to the image plane'],
  ['x nach rechts, y nach unten (Pixel im Bild)', 'x to the right, y downwards (pixels of the picture)'],
  ['Blick vom Auge entlang der Achse', 'Looking from the eye along the axis'],
  ['Energie', 'Energy'],
  ['Blickradius (Pixel)', 'Viewing radius (pixels)'],
  ['Radial', 'Radial'],
  ['Tangential', 'Tangential'],
  ['Radial (Tabelle)', 'Radial (table)'],
  ['Tangential (Tabelle)', 'Tangential (table)'],
  ['Linsenkurven', 'Lens curves'],
  ['Verschiebung (Pixel)', 'Displacement (pixels)'],
  ['Drehung atan2(Tangential, Radial)', 'Rotation atan2(tangential, radial)'],
  ['Bilddrehung', 'Rotation of the picture'],
  ['Drehung (Grad)', 'Rotation (degrees)'],
  ['κ (Linsenstärke): wie stark das Feld die Elektronen ablenkt – mehr Strom oder langsamere ' +
   'Elektronen machen κ größer',
   'κ (lens strength): how strongly the field deflects the electrons – more current or slower ' +
   'electrons make κ larger'],
  ['Blickradius: wie weit ein Punkt der Ansicht von ihrer Mitte entfernt ist, in Pixeln',
   'Viewing radius: how far a point of the view is from its centre, in pixels'],
  ['Radial: wie weit der gesehene Punkt des Bildes von der Linsenmitte entfernt liegt, in Pixeln',
   'Radial: how far the point of the picture that is seen lies from the lens centre, in pixels'],
  ['Tangential: wie weit er quer dazu verschoben ist – daran sieht man, wie die Linse das Bild ' +
   'dreht',
   'Tangential: how far it is shifted across that – this shows how the lens turns the picture'],
  ['Die farbigen Bahnen: Elektronen der drei Energien beim Blickradius %1 Pixel; ein Tippen auf ' +
   'die Linsenkurven wählt einen anderen Blickradius.',
   'The coloured paths: electrons of the three energies at the viewing radius %1 pixels; a tap ' +
   'on the lens curves chooses another viewing radius.'],
]);

const kFirstEnergyPathsRadius = 300;

// The keys of a scene's query on which no path depends: the picture and where the lens stands
// on it, and the smooth view.
const kKeysBesidePaths = ['source', 'lens', 'smooth'];

export class PathsPanel {
  // module: the lens core; language: 'de' or 'en'.
  constructor(module, language) {
    this.module = module;
    this.language = language;
    this.wanted = null;   // the query to show, without the keys no path depends on
    this.shown = null;    // the key (Key()) of the paths shown
    this.data = null;     // the paths shown: the core's JSON, parsed
    this.energyRadius = kFirstEnergyPathsRadius;
    this.fieldLines = new Map();  // 'loop', 'bell' -> the core's field lines
    this.drawn = null;    // where each drawing put what, for the tests
    this.running = null;  // where a computation runs: 'worker', 'here' or nowhere
    this.computed = {here: 0, byWorker: 0};  // how many, for the tests
    this.Build();
    this.StartWorker();
  }

  tr(german, ...args) {
    const text = this.language === 'en' ? (kEnglish.get(german) ?? german) : german;
    return text.replace(/%(\d)/g, (whole, n) => String(args[Number(n) - 1] ?? whole));
  }

  // A number with a decimal comma in German, as the window writes it.
  Number(value, decimals) {
    const text = value.toFixed(decimals);
    return this.language === 'en' ? text : text.replace('.', ',');
  }

  Build() {
    const panel = document.createElement('details');
    panel.id = 'paths';
    panel.open = true;
    const summary = document.createElement('summary');
    summary.textContent = this.tr('Elektronenbahnen');
    const numbers = document.createElement('p');
    numbers.id = 'paths-numbers';
    numbers.title = this.tr('κ (Linsenstärke): wie stark das Feld die Elektronen ablenkt – mehr ' +
                            'Strom oder langsamere Elektronen machen κ größer');
    const figures = document.createElement('p');
    figures.id = 'paths-figures';
    const drawings = document.createElement('div');
    drawings.id = 'paths-drawings';
    this.canvases = {};
    const titles = {side: 'Seitenansicht: Bahnen von der Lochblende zur Bildebene',
                    end: 'Blick vom Auge entlang der Achse', curves: 'Linsenkurven',
                    turning: 'Bilddrehung'};
    for (const [name, title] of Object.entries(titles)) {
      const canvas = document.createElement('canvas');
      canvas.id = `paths-${name}`;
      canvas.className = 'paths-drawing';
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', this.tr(title));
      drawings.append(canvas);
      this.canvases[name] = canvas;
    }
    const energy = document.createElement('p');
    energy.id = 'paths-energy';
    energy.hidden = true;
    const legend = document.createElement('ul');
    legend.id = 'paths-legend';
    for (const german of [
      'κ (Linsenstärke): wie stark das Feld die Elektronen ablenkt – mehr Strom oder langsamere ' +
      'Elektronen machen κ größer',
      'Blickradius: wie weit ein Punkt der Ansicht von ihrer Mitte entfernt ist, in Pixeln',
      'Radial: wie weit der gesehene Punkt des Bildes von der Linsenmitte entfernt liegt, in Pixeln',
      'Tangential: wie weit er quer dazu verschoben ist – daran sieht man, wie die Linse das Bild ' +
      'dreht']) {
      const item = document.createElement('li');
      item.textContent = this.tr(german);
      legend.append(item);
    }
    panel.append(summary, numbers, figures, drawings, energy, legend);
    this.element = panel;
    this.numbers = numbers;
    this.figures = figures;
    this.energy = energy;
    panel.addEventListener('toggle', () => {
      this.Schedule();
      this.Draw();
    });
    new ResizeObserver(() => this.Draw()).observe(drawings);
    for (const name of ['curves', 'turning']) this.WireRadiusPointing(this.canvases[name], name);
  }

  // Shows the paths of the scene of a canonical query.
  Follow(query) {
    const parameters = new URLSearchParams(query);
    for (const key of kKeysBesidePaths) parameters.delete(key);
    this.wanted = parameters.toString();
    this.Schedule();
  }

  get upToDate() { return this.shown === this.Key(); }

  Key() { return `${this.wanted}#${this.energyRadius}`; }

  // The paths are computed by a worker running the same core, where one can start; else, and
  // until its core is ready, here, once the view has been painted.
  StartWorker() {
    try {
      this.worker = new Worker('paths_worker.js');
    } catch {
      this.worker = null;
      return;
    }
    this.workerReady = false;
    this.worker.onmessage = ({data}) => {
      if (!data.ready) return this.Take(data);
      this.workerReady = true;
      this.Schedule();
    };
    // A worker that fails is said on the console, and the page computes the paths itself.
    this.worker.onerror = () => {
      this.worker = null;
      if (this.running === 'worker') this.running = null;
      this.Schedule();
    };
  }

  // One computation at a time: a change while one runs is taken up when it has finished, so a
  // drag of the slider costs one computation beyond the running one.
  Schedule() {
    if (this.running || !this.element.open || this.wanted === null || this.upToDate) return;
    const request = {key: this.Key(), query: this.wanted, radius: this.energyRadius};
    if (this.worker && this.workerReady) {
      this.running = 'worker';
      ++this.computed.byWorker;
      this.worker.postMessage(request);
      return;
    }
    this.running = 'here';
    ++this.computed.here;
    requestAnimationFrame(() => setTimeout(() => this.Take(this.ComputeHere(request)), 0));
  }

  Take({key, data, fieldLines}) {
    this.running = null;
    this.shown = key;
    if (data) {
      this.data = data;
      this.fieldLines.set(data.field, fieldLines);
      this.ShowNumbers();
      this.Draw();
    }
    this.Schedule();
  }

  ComputeHere({key, query, radius}) {
    const json = this.Ask('_magnetlinse_scene_paths', query, radius);
    const data = json ? JSON.parse(json) : null;
    const field = data?.field ?? 'loop';
    const fieldLines = this.fieldLines.get(field) ?? JSON.parse(
        this.String(this.module._magnetlinse_field_lines(field === 'bell' ? 1 : 0)));
    return {key, data, fieldLines};
  }

  // The text the core answers for a text handed to it (and numbers after it).
  Ask(name, text, ...numbers) {
    const m = this.module;
    const bytes = new TextEncoder().encode(text);
    const address = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, address);
    m.HEAPU8[address + bytes.length] = 0;
    const answer = m[name](address, ...numbers);
    m._free(address);
    return this.String(answer);
  }

  String(address) {
    const end = this.module.HEAPU8.indexOf(0, address);
    return new TextDecoder().decode(this.module.HEAPU8.subarray(address, end));
  }

  // The window's line of numbers and its lens's figures.
  ShowNumbers() {
    const d = this.data;
    this.numbers.textContent = this.tr(
        'Brennweite %1 (relative Einheiten)     Linsenstärke κ = %2     Bilddrehung bei 100 ' +
        'Pixel: %3 Grad     bei 400 Pixel: %4 Grad',
        this.Number(d.focal_length, 1), this.Number(d.kappa, 3),
        this.Number(d.turning_deg[99], 1), this.Number(d.turning_deg[399], 1));
    const f = d.figures;
    const length = (name) => this.tr('%1 a = %2 mm', this.Number(f[name], 3),
                                     this.Number(f[`${name}_mm`], 2));
    this.figures.textContent = !f ? '' : this.tr(
        'Objektiv: Brennweite f_o = %1, Brennpunkt %2 hinter der Mitte.  Projektiv: Brennweite ' +
        'f_p = %3, Brennpunkt %4.  Öffnungsfehler Cs = %5, Farbfehler Cc = %6.  (Die ' +
        '„Brennweite“ %7 des Programms ist eine Stärkeskala, keine Länge.)',
        length('objective_focal_length'), length('objective_focal_point'),
        length('projective_focal_length'), length('projective_focal_point'),
        length('spherical_aberration'), length('chromatic_aberration'),
        this.Number(d.focal_length, 1));
    this.energy.hidden = d.energy_paths.length === 0;
    this.energy.textContent = this.tr(
        'Die farbigen Bahnen: Elektronen der drei Energien beim Blickradius %1 Pixel; ein Tippen ' +
        'auf die Linsenkurven wählt einen anderen Blickradius.', d.energy_paths_radius);
  }

  // Each canvas as many device pixels as it is shown at, drawn in CSS pixels: crisp at any size.
  Draw() {
    if (!this.data || !this.element.open) return;
    const tr = (german, ...args) => this.tr(german, ...args);
    const number = (value, decimals) => this.Number(value, decimals);
    const drawn = {};
    for (const [name, canvas] of Object.entries(this.canvases)) {
      const ratio = window.devicePixelRatio || 1;
      const width = canvas.clientWidth, height = canvas.clientHeight;
      if (width === 0 || height === 0) continue;
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
      const ctx = canvas.getContext('2d');
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
      const area = {left: 0, top: 0, width, height};
      drawn[name] = {
        side: () => DrawSideView(ctx, area, this.data, this.fieldLines.get(this.data.field), tr),
        end: () => DrawEndView(ctx, area, this.data, tr, number),
        curves: () => DrawDisplacementCurves(ctx, area, this.data, tr),
        turning: () => DrawTurningCurve(ctx, area, this.data, tr),
      }[name]();
      drawn[name].ratio = ratio;
    }
    this.drawn = drawn;
  }

  // A tap or click on the lens curves chooses the radius of the three energies' paths, as
  // pointing at them does in the window.
  WireRadiusPointing(canvas, name) {
    const Point = (event) => {
      if (!this.data || this.data.energy_paths.length === 0 || !this.drawn?.[name]) return;
      const box = canvas.getBoundingClientRect();
      const radius = this.drawn[name].RadiusAt(event.clientX - box.left);
      if (radius < 1 || radius > 425 || radius === this.energyRadius) return;
      this.energyRadius = radius;
      this.Schedule();
    };
    canvas.addEventListener('pointerdown', (event) => {
      canvas.setPointerCapture(event.pointerId);
      Point(event);
    });
    canvas.addEventListener('pointermove', (event) => {
      if (canvas.hasPointerCapture(event.pointerId)) Point(event);
    });
  }
}
