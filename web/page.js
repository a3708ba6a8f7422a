// The page: the picture with the lens on it, the view through the lens, and the controls.  The
// lens core (magnetlinse-core.js, its C interface in core_interface.cpp) makes every view; the
// page owns the canvases and the state, and shows each change at once.

import {AnimationGif, ReadChoice} from './animation_saving.js';
import {WireExplanation} from './explanation.js';
import {PathsPanel} from './paths_panel.js';
import {ShowSecondLens, WireSecondLens} from './second_lens.js';
import {DecodePicture, FitIntoSquare, UndecodableMessage} from './picture_fitting.js';
import {ChosenLanguage, FocalLengthText, PercentText, Text} from './texts.js';
import {DefaultState, kLargestSpreadPercent, kLongestFocalLength, kShortestFocalLength, kSide,
        QueryOfState, StateOfCanonicalQuery} from './view_state.js';

const parameters = new URLSearchParams(location.search);
const language = ChosenLanguage(parameters.get('lang'), navigator.languages ?? [navigator.language]);
// Filled from the address once the core has read it (Start).
const state = DefaultState();
const langParameter = ['de', 'en'].includes(parameters.get('lang')) ? parameters.get('lang') : null;
const embedded = parameters.get('embed') === 'view';
const kShiftStep = 10;

const element = (id) => document.getElementById(id);
const tr = (german, ...args) => Text(language, german, ...args);

// The core with a result buffer of its own in its memory.
class LensCore {
  constructor(module) {
    this.module = module;
    this.result = module._malloc(kSide * kSide * 4);
    this.picture = null;  // the ImageData last handed over
    this.view = null;     // the ImageData over the result
  }

  SetPicture(imageData) {
    if (imageData === this.picture) return;
    const bytes = this.module._malloc(imageData.data.length);
    this.module.HEAPU8.set(imageData.data, bytes);
    this.module._magnetlinse_set_picture(bytes, imageData.width, imageData.height);
    this.module._free(bytes);
    this.picture = imageData;
  }

  // A C string of the core's memory.
  String(address) {
    const bytes = this.module.HEAPU8;
    let end = address;
    while (bytes[end] !== 0) ++end;
    return new TextDecoder().decode(bytes.subarray(address, end));
  }

  // Reads a scene's query as every scene is read: true with the view set as it says, or false
  // with nothing changed and the message (SceneMessage) kept.
  SetScene(query) {
    const m = this.module;
    const bytes = new TextEncoder().encode(query);
    const text = m._malloc(bytes.length + 1);
    m.HEAPU8.set(bytes, text);
    m.HEAPU8[text + bytes.length] = 0;
    const refused = m._magnetlinse_set_scene(text);
    m._free(text);
    return refused === 0;
  }

  // The canonical query of the scene set last, and its focal length.
  SceneQuery() { return this.String(this.module._magnetlinse_scene_query()); }
  SceneFocalLength() { return this.module._magnetlinse_scene_focal_length(); }
  SceneSecondFocalLength() { return this.module._magnetlinse_scene_second_focal_length(); }

  // The message of the query refused last, in the page's language: numbers (marked \x01) with
  // the language's decimal separator.
  SceneMessage() {
    const format = this.String(this.module._magnetlinse_scene_message_format());
    const args = this.String(this.module._magnetlinse_scene_message_arguments())
        .split('\n').slice(0, -1)
        .map((arg) => arg.startsWith('\x01') ? PercentText(language, arg.slice(1).replace(',', '.'))
                                             : arg);
    return tr(format, ...args);
  }

  AmpereTurns(focalLength, voltageKV, field) {
    return this.module._magnetlinse_ampere_turns(focalLength, voltageKV, field === 'bell' ? 1 : 0);
  }

  // The view of the scene set last, as an ImageData over the core's memory: valid until the
  // next call.
  Render() {
    const m = this.module;
    m._magnetlinse_render(this.result);
    // One ImageData over the result for as long as the core's memory stays where it is (it moves
    // when it grows, for a larger picture): no new object a frame.
    if (this.view?.data.buffer !== m.HEAPU8.buffer) {
      const pixels = new Uint8ClampedArray(m.HEAPU8.buffer, this.result, kSide * kSide * 4);
      this.view = new ImageData(pixels, kSide, kSide);
    }
    return this.view;
  }
}

// The core's grid of model rows, filled by a worker that runs the same core: one row asked for
// at a time, the one nearest to the focal length shown, so that the slider's neighbourhood is
// there first.  Views do not wait for it: a row not there yet is computed where it is needed,
// and equals the worker's.
class GridFiller {
  constructor(module) {
    this.module = module;
    this.missing = new Set();
    for (let i = 0; i < module._magnetlinse_grid_rows(); ++i) this.missing.add(i);
    this.worker = new Worker('grid_worker.js');
    this.values = module._malloc(module._magnetlinse_grid_row_values() * 8);
    this.worker.onmessage = ({data: {index, row}}) => this.Take(index, row);
    this.AskNext();
  }

  get filled() { return this.module._magnetlinse_grid_rows() - this.missing.size; }

  AskNext() {
    let nearest = null, distance = Infinity;
    for (const i of this.missing) {
      const d = Math.abs(this.module._magnetlinse_grid_focal_length(i) - state.focalLength);
      if (d < distance) [nearest, distance] = [i, d];
    }
    if (nearest === null) {
      this.worker.terminate();
      this.module._free(this.values);
      return;
    }
    this.worker.postMessage(nearest);
  }

  Take(index, row) {
    this.module.HEAPF64.set(row, this.values / 8);
    this.module._magnetlinse_set_grid_row(index, this.values);
    this.missing.delete(index);
    this.AskNext();
  }
}

const pictures = new Map();  // 'sample1', 'sample2', 'own' -> ImageData of 600 x 600
let core = null;
let gridFiller = null;
let pathsPanel = null;  // the electron paths below the controls; none in an embedded view
let frames = 0;

// A sample picture, loaded by an image element: its loading holds the page's load event back,
// so the first view is there when the page has loaded.
async function LoadSample(name) {
  if (!pictures.has(name)) {
    const image = new Image();
    await new Promise((resolve, reject) => {
      image.onload = resolve;
      image.onerror = reject;
      image.src = `${name}.bmp`;
    });
    pictures.set(name, FitIntoSquare(image));
  }
  return pictures.get(name);
}

function DrawSource() {
  element('source').getContext('2d').putImageData(pictures.get(state.source), 0, 0);
}

function ShowLensPlace() {
  const marker = element('lens-marker');
  marker.style.left = `${(100 * state.lensX) / kSide}%`;
  marker.style.top = `${(100 * state.lensY) / kSide}%`;
  element('source').setAttribute('aria-label',
      tr('Linse bei %1, %2', state.lensX, state.lensY) +
      tr('. Ein Klick setzt die Linse; die Pfeiltasten verschieben sie um ein Pixel, mit Umschalt um zehn'));
}

// The state as the core takes it: a value the core refuses (a control's value out of its range)
// is said, and the state returns to the scene shown.
function ApplyState() {
  if (core.SetScene(QueryOfState(state))) {
    state.focalLength = core.SceneFocalLength();
    if (state.secondLens) state.secondLens.focalLength = core.SceneSecondFocalLength();
    return;
  }
  ShowMessage(core.SceneMessage());
  const source = state.source;
  Object.assign(state, CanonicalState());
  state.source = source;
}

// The state of the scene the core has read last.
function CanonicalState() {
  return StateOfCanonicalQuery(core.SceneQuery(), core.SceneFocalLength(),
                               core.SceneSecondFocalLength());
}

// Opaque: the view's pixels all are, and the canvas need not weigh alpha as they are put in.
let viewContext = null;
function RenderView() {
  ApplyState();
  core.SetPicture(pictures.get(state.source));
  viewContext ??= element('view').getContext('2d', {alpha: false});
  viewContext.putImageData(core.Render(), 0, 0);
  ++frames;
}

function ShowControls() {
  document.querySelector(`input[name=source][value=${state.source}]`).checked = true;
  element('focal-slider').value = String(Math.round(state.focalLength * 10));
  element('focal-text').textContent = FocalLengthText(language, state.focalLength);
  element('smooth').checked = state.smooth;
  element('spread').value = String(state.spreadPercent);
  element('field').value = state.field;
  element('voltage').value = String(state.voltageKV);
  element('reversed').checked = state.reversed;
  element('radius').value = String(state.radiusMM);
  ShowSecondLens(element, state.secondLens);
  ShowAmpereTurns();
}

// The ampere-turns the strength takes at the voltage, to a tenth: as given, or those of the
// focal length.
function ShowAmpereTurns() {
  if (!core || document.activeElement === element('ampere-turns')) return;
  const ampereTurns = state.ampereTurns !== null
      ? Math.abs(state.ampereTurns)
      : core.AmpereTurns(state.focalLength, state.voltageKV, state.field);
  element('ampere-turns').value = String(Math.round(ampereTurns * 10) / 10);
}

// The address always holds the link to what is shown, written a moment after the last change:
// browsers refuse many address changes in a row.
let addressTimer = 0;
function KeepAddress() {
  if (embedded) return;
  clearTimeout(addressTimer);
  const query = LinkQuery();
  element('scene-link').href = `?${query}`;
  element('link-note').hidden = state.source !== 'own';
  addressTimer = setTimeout(() => history.replaceState(null, '', `?${query}`), 300);
}

// The canonical query of what is shown, with the page's own keys as its address chose them.
function LinkQuery() {
  const query = core.SceneQuery();
  return [query, langParameter ? `lang=${langParameter}` : ''].filter(Boolean).join('&');
}

// Every change is shown at once: the browser hands pointer moves over once a frame, so a drag
// makes one view a frame.
// A lens move changes no control: only the marker and the view follow it.
function Changed({controls = true} = {}) {
  RenderView();
  pathsPanel?.Follow(core.SceneQuery());
  if (controls) ShowControls();
  KeepAddress();
  ShowLensPlace();
}

function ShowMessage(text) {
  element('message').textContent = text;
  element('message').hidden = !text;
}

function PlaceLens(x, y) {
  state.lensX = Math.min(Math.max(Math.round(x), 0), kSide);
  state.lensY = Math.min(Math.max(Math.round(y), 0), kSide);
  Changed({controls: false});
}

// The picture pixel under a pointer, whatever size the canvas is shown at: box is where the
// canvas was when the drag began, taken once, since asking the page for it after a change makes
// it lay itself out again at once.
function PlaceLensAtPointer(event, box) {
  PlaceLens(Math.floor(((event.clientX - box.left) * kSide) / box.width),
            Math.floor(((event.clientY - box.top) * kSide) / box.height));
}

function WireLensPlacing() {
  const source = element('source');
  let dragBox = null;  // while dragging
  source.addEventListener('pointerdown', (event) => {
    dragBox = source.getBoundingClientRect();
    source.setPointerCapture(event.pointerId);
    source.focus();
    PlaceLensAtPointer(event, dragBox);
    event.preventDefault();
  });
  source.addEventListener('pointermove', (event) => {
    if (dragBox) PlaceLensAtPointer(event, dragBox);
  });
  for (const end of ['pointerup', 'pointercancel']) {
    source.addEventListener(end, () => { dragBox = null; });
  }
  for (const moved of ['scroll', 'resize']) {
    window.addEventListener(moved, () => { if (dragBox) dragBox = source.getBoundingClientRect(); },
                            {passive: true});
  }
  const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  source.addEventListener('keydown', (event) => {
    const step = steps[event.key];
    if (!step) return;
    const size = event.shiftKey ? kShiftStep : 1;
    PlaceLens(state.lensX + step[0] * size, state.lensY + step[1] * size);
    event.preventDefault();
  });
}

// An arrow goes to the next whole focal length in its direction, as the window's do: from 3,7
// to 4 or 3, from 4 to 5 or 3.
function StepFocalLength(step) {
  const tenths = Math.round(state.focalLength * 10);
  const whole = step > 0 ? Math.floor(tenths / 10) + 1 : Math.ceil(tenths / 10) - 1;
  state.focalLength = Math.min(Math.max(whole, kShortestFocalLength), kLongestFocalLength);
  state.ampereTurns = null;
  Changed();
}

function WireFocalLength() {
  element('focal-slider').addEventListener('input', (event) => {
    state.focalLength = Number(event.target.value) / 10;
    state.ampereTurns = null;
    Changed();
  });
  element('focal-down').addEventListener('click', () => StepFocalLength(-1));
  element('focal-up').addEventListener('click', () => StepFocalLength(1));
}

function WireViewKind() {
  element('smooth').addEventListener('change', (event) => {
    state.smooth = event.target.checked;
    Changed();
  });
  element('field').addEventListener('change', (event) => {
    state.field = event.target.value === 'bell' ? 'bell' : 'loop';
    Changed();
  });
  element('spread').addEventListener('input', (event) => {
    const percent = event.target.valueAsNumber;
    if (!(percent >= 0 && percent <= kLargestSpreadPercent)) return;
    state.spreadPercent = percent;
    Changed();
  });
}

// The lens in real units: the voltage, the ampere-turns (which then give the focal length), the
// current's direction and the loop's radius.  A value the core refuses is said by its message.
function WireRealUnits() {
  const Typed = (id, take) => element(id).addEventListener('change', (event) => {
    if (!Number.isFinite(event.target.valueAsNumber)) return ShowControls();
    ShowMessage('');
    take(event.target.valueAsNumber);
    Changed();
  });
  Typed('voltage', (kilovolts) => { state.voltageKV = kilovolts; });
  Typed('ampere-turns', (ampereTurns) => {
    state.ampereTurns = state.reversed ? -ampereTurns : ampereTurns;
  });
  Typed('radius', (millimetres) => { state.radiusMM = millimetres; });
  element('reversed').addEventListener('change', (event) => {
    state.reversed = event.target.checked;
    if (state.ampereTurns !== null) state.ampereTurns = -state.ampereTurns;
    Changed();
  });
}

async function ChooseSource(name) {
  if (name !== 'own') await LoadSample(name);
  state.source = name;
  DrawSource();
  Changed();
}

async function OpenOwnPicture(file) {
  let fitted;
  try {
    fitted = FitIntoSquare(await DecodePicture(file));
  } catch (error) {
    ShowMessage(tr(...(error.pageMessage ?? UndecodableMessage(file.name))));
    ShowControls();
    return;
  }
  ShowMessage('');
  pictures.set('own', fitted);
  document.querySelector('input[name=source][value=own]').disabled = false;
  await ChooseSource('own');
}

function WirePictures() {
  for (const radio of document.querySelectorAll('input[name=source]')) {
    radio.addEventListener('change', () => ChooseSource(radio.value));
  }
  element('open-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) await OpenOwnPicture(file);
  });
  element('save').addEventListener('click', SaveView);
}

function Download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

function SaveView() {
  element('view').toBlob((blob) => Download(
      blob, tr('magnetlinse-brennweite-%1.png', FocalLengthText(language, state.focalLength))),
                         'image/png');
}

// "Animation speichern…": the dialog, then the frames made one after the other; "Abbrechen"
// gives up between two frames and saves nothing.
function WireAnimationSaving() {
  const dialog = element('animation');
  const status = element('animation-status');
  let running = false, cancelled = false;
  element('save-animation').addEventListener('click', () => {
    element('animation-from').value = FocalLengthText(language, state.focalLength);
    element('animation-to').value = FocalLengthText(language, kShortestFocalLength);
    status.textContent = '';
    dialog.showModal();
  });
  element('animation-cancel').addEventListener('click', () => {
    if (running) cancelled = true;
    else dialog.close();
  });
  element('animation-start').addEventListener('click', async () => {
    if (running) return;
    const {choice, problem} = ReadChoice(
        {from: element('animation-from').value, to: element('animation-to').value,
         frames: element('animation-frames').value, framesPerSecond: element('animation-fps').value},
        [kShortestFocalLength, kLongestFocalLength]);
    if (problem) {
      status.textContent = tr(problem);
      return;
    }
    [running, cancelled] = [true, false];
    try {
      const gif = await AnimationGif(
          choice, (focalLength) => {
            // The scene shown, its strength running on the focal-length scale.
            core.SetScene(QueryOfState({...state, focalLength, ampereTurns: null}));
            return core.Render().data;
          },
          {cancelled: () => cancelled,
           progress: (k, frames) => { status.textContent = tr('Bild %1 von %2', k, frames); }});
      if (gif) {
        Download(gif, tr('magnetlinse-brennweite-%1-bis-%2.gif',
                         FocalLengthText(language, choice.from), FocalLengthText(language, choice.to)));
      }
      dialog.close();
    } finally {
      running = false;
      core.SetScene(QueryOfState(state));  // back to the scene shown
    }
  });
}

function ApplyLanguage() {
  document.documentElement.lang = language;
  document.title = tr('Magnetlinse');
  for (const node of document.querySelectorAll('[data-text]')) {
    node.textContent = tr(node.dataset.text);
  }
  const titles = {
    'source': 'Der gelbe Kreis zeigt, wo die Linse steht',
    'view': 'Ansicht durch die Linse',
    'focal-slider': 'Brennweite in Zehnteln',
    'focal-down': 'Pfeile: Brennweite um eins kleiner oder größer',
    'focal-up': 'Pfeile: Brennweite um eins kleiner oder größer',
    'smooth': 'Zeigt die geglättete Ansicht des Linsenmodells, ohne Moiré',
    'field': 'Das Feld der Linse: eine Stromschleife oder Glasers Glockenfeld mit derselben Durchflutung',
    'save': 'Speichert die Ansicht durch die Linse als Bild',
    'voltage': 'Die Beschleunigungsspannung der Elektronen, 0,1 bis 300 kV',
    'ampere-turns': 'Die Durchflutung der Spule in Amperewindungen; sie ergibt die Brennweite',
    'reversed': 'Der Strom fließt andersherum: das Bild dreht sich andersherum',
    'radius': 'Der Radius der Schleife in mm',
    'second-lens': 'Eine zweite Linse hinter der ersten, zur Lochblende hin, wie in der Säule ' +
                   'eines Elektronenmikroskops: ihre Drehung addiert sich zur ersten bei gleicher ' +
                   'Stromrichtung und hebt sie bei entgegengesetzter auf',
    'second-distance': 'Der Abstand der zweiten Linse von der ersten in Schleifenradien a, 0,5 bis 20',
    'scene-link': 'Der Link zu dem, was die Seite zeigt',
  };
  for (const [id, german] of Object.entries(titles)) element(id).title = tr(german);
  element('view').setAttribute('aria-label', tr('Ansicht durch die Linse'));
  element('focal-slider').setAttribute('aria-label', tr('Brennweite in Zehnteln'));
  element('open-label').title = tr('Bild öffnen');
}

// The scene of the page's address, read by the core; a query it refuses is said, and the page
// shows the default scene, whose address it then shows.  A picture file of a scene cannot be
// opened by the page.
function TakeAddress() {
  if (!core.SetScene(location.search.slice(1))) {
    ShowMessage(core.SceneMessage());
    core.SetScene('');
  }
  Object.assign(state, CanonicalState());
  const source = new URLSearchParams(core.SceneQuery()).get('source');
  if (source !== 'sample1' && source !== 'sample2') {
    ShowMessage(tr('source: die Seite zeigt sample1 oder sample2, nicht "%1"', source));
  }
  if (!embedded) history.replaceState(null, '', `?${LinkQuery()}`);
}

async function Start() {
  if (embedded) document.body.classList.add('embed');
  ApplyLanguage();
  // The sample the address names starts loading at once, before the core is there.
  const named = parameters.get('source') === 'sample2' ? 'sample2' : 'sample1';
  const [module] = await Promise.all([MagnetlinseCore(), LoadSample(named)]);
  core = new LensCore(module);
  TakeAddress();
  await LoadSample(state.source);
  ShowControls();
  DrawSource();
  ShowLensPlace();
  RenderView();
  KeepAddress();
  if (!embedded) {
    pathsPanel = new PathsPanel(module, language);
    element('controls').after(pathsPanel.element);
    pathsPanel.Follow(core.SceneQuery());
  }
  // An embedded view has no slider; where no worker can start, every row is computed.
  if (!embedded && window.Worker) {
    try {
      gridFiller = new GridFiller(module);
    } catch {
      gridFiller = null;
    }
  }
  WireLensPlacing();
  WireFocalLength();
  WireViewKind();
  WireRealUnits();
  WireSecondLens(element, state, () => { ShowMessage(''); Changed(); });
  WirePictures();
  WireAnimationSaving();
  element('file-notice').hidden = true;  // a browser that runs the page from a folder
  WireExplanation(language, {embedded});
}

// For the browser tests and the benchmark: ready once the first view is shown.
window.magnetlinsePage = {ready: Start(), state, frames: () => frames,
                          gridRowsFilled: () => gridFiller?.filled ?? 0, paths: () => pathsPanel};
