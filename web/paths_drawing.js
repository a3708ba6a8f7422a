// The drawings of the electron paths on canvases, as the window's paths window draws them: the
// side view across the axis, the view from the eye along the axis, and the lens curves.  Every
// number drawn comes from the lens core (lens::ScenePathsJson, lens::FieldLinesJson); this only
// places it.  Each drawing answers where it put what, in the canvas's CSS pixels, for the tests.

const kPaper = '#ffffff';
const kInk = 'rgb(40, 40, 40)';
const kGrid = 'rgb(215, 215, 215)';
const kField = 'rgb(120, 170, 220)';
const kFieldArrow = 'rgb(100, 142, 183)';
const kCopper = 'rgb(142, 78, 32)';
const kCopperLight = 'rgb(246, 222, 196)';
const kWindingStrip = 'rgb(226, 178, 136)';
const kRadialColour = 'rgb(31, 119, 180)';
const kTangentialColour = 'rgb(214, 39, 40)';
const kRadialTableColour = 'rgb(43, 167, 252)';
const kTangentialTableColour = 'rgb(227, 105, 105)';
const kTurningColour = 'rgb(44, 160, 44)';

const kFont = '12px sans-serif';
const kBoldFont = 'bold 13px sans-serif';
// Extent of the side view across the axis, in loop radii: beyond the wire.
const kSideHalfHeight = 1.6;
const kMargin = 34;  // around a drawing's plot for its captions
const kLegendWidth = 96;

// The colour of the path at the i-th of the drawn radii: from blue (near the axis) through green
// to red (the view's edge), as [red, green, blue].
export function PathColour(index) {
  return HsvColour((240 - Math.trunc((240 * index) / 7)) % 360, 220 / 255, 200 / 255);
}

function HsvColour(hue, saturation, value) {
  const f = (n) => {
    const k = (n + hue / 60) % 6;
    return value - value * saturation * Math.max(0, Math.min(k, 4 - k, 1));
  };
  return [f(5), f(3), f(1)].map((c) => Math.round(c * 255));
}

// Red for the slower electrons, green, blue for the faster ones.
export function EnergyPathColour(relativeEnergy) {
  if (relativeEnergy < 0) return [220, 20, 20];
  if (relativeEnergy > 0) return [20, 60, 235];
  return [20, 170, 40];
}

const Css = ([r, g, b], alpha = 1) => `rgba(${r}, ${g}, ${b}, ${alpha})`;

// Maps drawing coordinates (h across, v upwards) into a plot rectangle of equal scales.
class PlotFrame {
  constructor(area, hMin, hMax, vMin, vMax) {
    const inner = {left: area.left + kMargin, top: area.top + kMargin,
                   width: area.width - kMargin - 8, height: area.height - 2 * kMargin};
    this.scale = Math.max(1e-6, Math.min(inner.width / (hMax - hMin), inner.height / (vMax - vMin)));
    const width = (hMax - hMin) * this.scale, height = (vMax - vMin) * this.scale;
    this.left = inner.left + (inner.width - width) / 2;
    this.top = inner.top + (inner.height - height) / 2;
    this.width = width;
    this.height = height;
    this.hMin = hMin;
    this.vMax = vMax;
  }
  At(h, v) { return [this.left + (h - this.hMin) * this.scale, this.top + (this.vMax - v) * this.scale]; }
  // What the tests need to place a point themselves.
  Record() { return {left: this.left, top: this.top, scale: this.scale, hMin: this.hMin, vMax: this.vMax}; }
}

function Text(ctx, text, x, y, {align = 'left', baseline = 'alphabetic', font = kFont,
                                colour = kInk} = {}) {
  ctx.font = font;
  ctx.fillStyle = colour;
  ctx.textAlign = align;
  ctx.textBaseline = baseline;
  ctx.fillText(text, x, y);
}

// The title at the top-left, shrunk where a phone's drawing is narrower than it.
function Title(ctx, area, title) {
  ctx.font = kBoldFont;
  const width = ctx.measureText(title).width;
  const room = area.width - 12;
  const font = width > room ? `bold ${Math.max(8, Math.floor((13 * room) / width))}px sans-serif`
                            : kBoldFont;
  Text(ctx, title, area.left + 6, area.top + 4, {baseline: 'top', font});
}

function Caption(ctx, frame, caption) {
  Text(ctx, caption, frame.left + frame.width / 2, frame.top + frame.height + 14,
       {align: 'center', baseline: 'top'});
}

function Polyline(ctx, points) {
  ctx.beginPath();
  points.forEach(([x, y], i) => (i === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
  ctx.stroke();
}

function Clear(ctx, area) {
  ctx.fillStyle = kPaper;
  ctx.fillRect(area.left, area.top, area.width, area.height);
}

// A wire's cut through the drawing plane: a dot where the current comes out of the page, a
// cross where it goes in.
function WireCut(ctx, [x, y], radius, outOfPage) {
  ctx.strokeStyle = kCopper;
  ctx.lineWidth = radius > 4 ? 1.5 : 1;
  ctx.fillStyle = kCopperLight;
  ctx.beginPath();
  ctx.arc(x, y, radius, 0, 2 * Math.PI);
  ctx.fill();
  ctx.stroke();
  const arm = radius / 2;
  if (outOfPage) {
    ctx.fillStyle = kCopper;
    ctx.beginPath();
    ctx.arc(x, y, radius / 4, 0, 2 * Math.PI);
    ctx.fill();
  } else {
    ctx.beginPath();
    ctx.moveTo(x - arm, y - arm);
    ctx.lineTo(x + arm, y + arm);
    ctx.moveTo(x - arm, y + arm);
    ctx.lineTo(x + arm, y - arm);
    ctx.stroke();
  }
}

// The loop's wire where it cuts the plane: the forward current comes out of the page at x = +a.
function Wire(ctx, frame, reversed) {
  for (const x of [1, -1]) WireCut(ctx, frame.At(0, x), 6, (x > 0) !== reversed);
}

// The bell-shaped field's flat winding in the plane z = 0 beyond the ring, its turns drawn where
// each of six equal shares of the current lies (a share (2 / pi) acos(1 / rho) lies within rho):
// densest at the ring.
function FlatWinding(ctx, frame, reversed, tr) {
  const kHalfThickness = 0.03, kTurns = 6;
  for (const side of [1, -1]) {
    const [x1, y1] = frame.At(-kHalfThickness, side * kSideHalfHeight);
    const [x2, y2] = frame.At(kHalfThickness, side);
    ctx.fillStyle = kWindingStrip;
    ctx.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1), Math.abs(y2 - y1));
    for (let k = 1; k <= kTurns; ++k) {
      const rho = 1 / Math.cos((Math.PI * (k - 0.5)) / (2 * kTurns));
      if (rho > kSideHalfHeight) break;
      WireCut(ctx, frame.At(0, side * rho), 3.5, (side > 0) !== reversed);
    }
  }
  const [x, y] = frame.At(-0.1, kSideHalfHeight - 0.12);
  Text(ctx, tr('Flachspule: Windungen zum Ring hin dichter'), x, y,
       {align: 'right', baseline: 'middle'});
}

function ArrowHead(ctx, [x, y], direction) {
  ctx.beginPath();
  ctx.moveTo(x, y);
  ctx.lineTo(x - 7 * direction, y - 3.5);
  ctx.lineTo(x - 7 * direction, y + 3.5);
  ctx.closePath();
  ctx.fill();
}

// The field lines, each with an arrow along the field where it crosses the plane z = 0.
function FieldLines(ctx, frame, fieldLines, reversed) {
  ctx.strokeStyle = kField;
  ctx.lineWidth = 1;
  ctx.beginPath();
  for (const [z1, x1, z2, x2] of fieldLines.segments) {
    ctx.moveTo(...frame.At(z1, x1));
    ctx.lineTo(...frame.At(z2, x2));
  }
  ctx.stroke();
  ctx.fillStyle = kFieldArrow;
  for (const [x, along] of fieldLines.arrows) {
    const direction = reversed ? -along : along;
    const [px, py] = frame.At(0, x);
    ArrowHead(ctx, [px + 4 * direction, py], direction);
  }
}

// F' and F where the asymptotes of parallel rays from either side cross the axis, F_o where the
// ray from the pinhole's side first crosses it.
function FocalPoints(ctx, frame, data) {
  const figures = data.figures;
  if (!figures) return [];
  const marks = [{z: -figures.projective_focal_point, name: 'F', labelX: -0.2},
                 {z: figures.projective_focal_point, name: 'F′', labelX: -0.4},
                 {z: figures.objective_focal_point, name: 'Fₒ', labelX: 0.2}];
  const drawn = [];
  for (const mark of marks) {
    if (mark.z < frame.hMin || mark.z > data.picture_z) continue;
    const [x, y] = frame.At(mark.z, 0);
    ctx.strokeStyle = kInk;
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.moveTo(x, y - 6);
    ctx.lineTo(x, y + 6);
    ctx.stroke();
    Text(ctx, mark.name, x, frame.At(mark.z, mark.labelX)[1], {align: 'center', baseline: 'middle'});
    drawn.push({name: mark.name, z: mark.z, x});
  }
  return drawn;
}

function PinholeAndPicturePlane(ctx, frame, data, tr) {
  const z = data.pinhole_z;
  ctx.strokeStyle = kInk;
  ctx.lineWidth = 1.5;
  Polyline(ctx, [frame.At(z, 0.25), frame.At(z, 0.03)]);
  Polyline(ctx, [frame.At(z, -0.03), frame.At(z, -0.25)]);
  ctx.fillStyle = kInk;
  ctx.beginPath();
  ctx.arc(...frame.At(z, 0), 3, 0, 2 * Math.PI);
  ctx.fill();
  Text(ctx, tr('Lochblende (Auge)'), frame.At(z, 0)[0], frame.At(0, -0.3)[1],
       {align: 'center', baseline: 'top'});
  ctx.lineWidth = 2;
  const top = frame.At(data.picture_z, kSideHalfHeight * 0.92);
  Polyline(ctx, [top, frame.At(data.picture_z, -kSideHalfHeight * 0.92)]);
  Text(ctx, tr('Bildebene'), top[0], top[1] - 3, {align: 'center'});
  ctx.lineWidth = 1;
  ctx.setLineDash([4, 3]);
  Polyline(ctx, [frame.At(frame.hMin, 0), frame.At(data.picture_z + 0.3, 0)]);
  ctx.setLineDash([]);
}

function BottomTicks(ctx, frame, from, to) {
  ctx.strokeStyle = kInk;
  ctx.lineWidth = 1;
  for (let h = Math.ceil(from); h <= to + 1e-9; ++h) {
    const x = frame.At(h, 0)[0], y = frame.top + frame.height;
    Polyline(ctx, [[x, y], [x, y + 4]]);
    Text(ctx, String(h).replace('-', '−'), x, y + 2, {align: 'center', baseline: 'top',
                                                       font: '10px sans-serif'});
  }
}

// The side view: z along the axis from left to right, x upwards, in loop radii; each path
// projected onto the plane y = 0 with its mirror image below the axis.
export function DrawSideView(ctx, area, data, fieldLines, tr) {
  Clear(ctx, area);
  const zMin = Math.floor(data.pinhole_z) - 0.3, zMax = Math.ceil(data.picture_z) + 0.3;
  const frame = new PlotFrame(area, zMin, zMax, -kSideHalfHeight, kSideHalfHeight);
  const reversed = data.reversed_current;
  const faded = data.energy_paths.length > 0;
  const record = {frame: frame.Record(), paths: [], energyPaths: []};
  ctx.save();
  ctx.beginPath();
  ctx.rect(frame.left, frame.top, frame.width, frame.height);
  ctx.clip();
  if (fieldLines) FieldLines(ctx, frame, fieldLines, reversed);
  data.paths.forEach((path, i) => {
    ctx.strokeStyle = Css(PathColour(i), faded ? 70 / 255 : 1);
    ctx.lineWidth = 1.4;
    const upper = path.points.map(([x, , z]) => frame.At(z, x));
    Polyline(ctx, upper);
    Polyline(ctx, path.points.map(([x, , z]) => frame.At(z, -x)));
    record.paths.push(upper);
  });
  for (const path of data.energy_paths) {
    ctx.strokeStyle = Css(EnergyPathColour(path.relative_energy));
    ctx.lineWidth = 2.2;
    const upper = path.points.map(([x, , z]) => frame.At(z, x));
    Polyline(ctx, upper);
    Polyline(ctx, path.points.map(([x, , z]) => frame.At(z, -x)));
    record.energyPaths.push(upper);
  }
  if (data.field === 'bell') FlatWinding(ctx, frame, reversed, tr);
  ctx.restore();
  if (data.field !== 'bell') Wire(ctx, frame, reversed);
  record.focalPoints = FocalPoints(ctx, frame, data);
  PinholeAndPicturePlane(ctx, frame, data, tr);
  BottomTicks(ctx, frame, zMin, zMax);
  Caption(ctx, frame, tr('z entlang der Achse (Schleifenradien)'));
  Title(ctx, area, tr('Seitenansicht: Bahnen von der Lochblende zur Bildebene'));
  return record;
}

function EndGrid(ctx, frame, extent) {
  const step = extent > 250 ? 100 : 50;
  const [cx, cy] = frame.At(0, 0);
  ctx.lineWidth = 1;
  for (let r = step; r < extent; r += step) {
    ctx.strokeStyle = kGrid;
    ctx.beginPath();
    ctx.arc(cx, cy, r * frame.scale, 0, 2 * Math.PI);
    ctx.stroke();
    const [x, y] = frame.At(r, 0);
    Text(ctx, String(r), x + 3, y - 3, {colour: 'rgb(160, 160, 160)', font: '10px sans-serif'});
  }
  ctx.strokeStyle = kGrid;
  Polyline(ctx, [frame.At(-extent, 0), frame.At(extent, 0)]);
  Polyline(ctx, [frame.At(0, -extent), frame.At(0, extent)]);
}

function Dot(ctx, [x, y], radius, colour, alpha = 1) {
  ctx.fillStyle = Css(colour, alpha);
  ctx.strokeStyle = kInk;
  ctx.lineWidth = 1;
  ctx.beginPath();
  ctx.arc(x, y, radius, 0, 2 * Math.PI);
  ctx.fill();
  ctx.stroke();
}

function Legend(ctx, x, y, heading, entries) {
  Text(ctx, heading, x, y);
  for (const {colour, text} of entries) {
    y += 14;
    ctx.strokeStyle = Css(colour);
    ctx.lineWidth = 3;
    Polyline(ctx, [[x, y - 4], [x + 16, y - 4]]);
    Text(ctx, text, x + 22, y);
  }
  return y;
}

// The view from the eye along the axis: each path's (x, y) course in picture pixels, x to the
// right and y downwards, its landing point marked.
export function DrawEndView(ctx, area, data, tr, number) {
  Clear(ctx, area);
  const s = data.pixels_per_loop_radius;
  let largest = 0;
  for (const path of data.paths)
    for (const [x, y] of path.points) largest = Math.max(largest, Math.hypot(x, y));
  const extent = Math.max(100, 1.08 * s * largest);
  const plotArea = {...area, width: area.width - kLegendWidth};
  const frame = new PlotFrame(plotArea, -extent, extent, -extent, extent);
  EndGrid(ctx, frame, extent);
  const faded = data.energy_paths.length > 0;
  const record = {frame: frame.Record(), landings: [], energyLandings: []};
  // y runs downwards on the screen: the drawing's vertical is -y.
  const Course = (points) => points.map(([x, y]) => frame.At(s * x, -s * y));
  const courses = data.paths.map((path) => Course(path.points));
  courses.forEach((course, i) => {
    ctx.strokeStyle = Css(PathColour(i), faded ? 70 / 255 : 1);
    ctx.lineWidth = 1.4;
    Polyline(ctx, course);
  });
  // The landing points over every course, so that no course hides one.
  courses.forEach((course, i) => {
    Dot(ctx, course.at(-1), 3.5, PathColour(i), faded ? 70 / 255 : 1);
    record.landings.push(course.at(-1));
  });
  for (const path of data.energy_paths) {
    const course = Course(path.points);
    ctx.strokeStyle = Css(EnergyPathColour(path.relative_energy));
    ctx.lineWidth = 2.2;
    Polyline(ctx, course);
    Dot(ctx, course.at(-1), 4.5, EnergyPathColour(path.relative_energy));
    record.energyLandings.push(course.at(-1));
  }
  const legendX = area.left + area.width + 4 - kLegendWidth;
  const end = Legend(ctx, legendX, area.top + 40, tr('Blickradius'),
                     data.paths.map((path, i) => ({colour: PathColour(i),
                                                   text: tr('%1 Pixel', path.radius)})));
  if (faded) {
    Legend(ctx, legendX, end + 28, tr('Energie'), data.energy_paths.map((path) => {
      const percent = 100 * path.relative_energy;
      return {colour: EnergyPathColour(path.relative_energy),
              text: percent === 0 ? 'U' : `U ${percent < 0 ? '−' : '+'} ${number(Math.abs(percent), 1)} %`};
    }));
  }
  Caption(ctx, frame, tr('x nach rechts, y nach unten (Pixel im Bild)'));
  Title(ctx, area, tr('Blick vom Auge entlang der Achse'));
  return record;
}

// The range of a chart's vertical axis that holds every value and 0, in whole ticks of the first
// step that needs at most five of them.
function VerticalRange(series, steps) {
  let least = 0, greatest = 0;
  for (const values of series)
    for (const value of values) least = Math.min(least, value), greatest = Math.max(greatest, value);
  const step = steps.find((s) => Math.ceil(greatest / s) - Math.floor(least / s) <= 5) ?? steps.at(-1);
  return {from: Math.floor(least / step) * step, to: Math.max(Math.ceil(greatest / step), 1) * step,
          step};
}

// A chart of values against the view radius 0 .. 425: lines, and points where given.
function Chart(ctx, area, {title, yTitle, lines, points = [], steps}, tr) {
  Clear(ctx, area);
  const range = VerticalRange([...lines, ...points].map((series) => series.values), steps);
  const legendRows = Math.ceil([...lines, ...points].length / 2);
  const plot = {left: area.left + 56, top: area.top + 28, right: area.left + area.width - 14,
                bottom: area.top + area.height - 44 - 16 * legendRows};
  const At = (radius, value) => [
    plot.left + (radius / 425) * (plot.right - plot.left),
    plot.bottom - ((value - range.from) / (range.to - range.from)) * (plot.bottom - plot.top)];
  ctx.lineWidth = 1;
  for (let r = 0; r <= 425; r += 50) {
    const [x] = At(r, 0);
    ctx.strokeStyle = kGrid;
    Polyline(ctx, [[x, plot.top], [x, plot.bottom]]);
    Text(ctx, String(r), x, plot.bottom + 3, {align: 'center', baseline: 'top', font: '10px sans-serif'});
  }
  for (let v = range.from; v <= range.to + 1e-9; v += range.step) {
    const [, y] = At(0, v);
    ctx.strokeStyle = v === 0 ? 'rgb(150, 150, 150)' : kGrid;
    Polyline(ctx, [[plot.left, y], [plot.right, y]]);
    Text(ctx, String(v).replace('-', '−'), plot.left - 4, y, {align: 'right', baseline: 'middle',
                                                              font: '10px sans-serif'});
  }
  ctx.strokeStyle = kInk;
  ctx.strokeRect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  const record = {lines: [], points: []};
  ctx.save();
  ctx.beginPath();
  ctx.rect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
  ctx.clip();
  for (const line of lines) {
    const drawn = line.values.map((value, i) => At(line.firstRadius + i, value));
    ctx.strokeStyle = line.colour;
    ctx.lineWidth = 2;
    Polyline(ctx, drawn);
    record.lines.push(drawn);
  }
  for (const series of points) {
    const drawn = series.values.map((value, i) => At(series.radii[i], value));
    ctx.fillStyle = series.colour;
    ctx.strokeStyle = 'rgba(0, 0, 0, 0.4)';
    for (const [x, y] of drawn) {
      ctx.beginPath();
      ctx.arc(x, y, 3, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
    }
    record.points.push(drawn);
  }
  ctx.restore();
  Text(ctx, tr('Blickradius (Pixel)'), (plot.left + plot.right) / 2, plot.bottom + 16,
       {align: 'center', baseline: 'top'});
  ctx.save();
  ctx.translate(area.left + 12, (plot.top + plot.bottom) / 2);
  ctx.rotate(-Math.PI / 2);
  Text(ctx, yTitle, 0, 0, {align: 'center', baseline: 'middle'});
  ctx.restore();
  Text(ctx, title, area.left + area.width / 2, area.top + 6, {align: 'center', baseline: 'top',
                                                              font: kBoldFont});
  // The legend below, two entries a row.
  [...lines, ...points].forEach((series, i) => {
    const x = area.left + 20 + (i % 2) * Math.max(120, (area.width - 40) / 2);
    const y = plot.bottom + 40 + 16 * Math.floor(i / 2);
    ctx.fillStyle = series.colour;
    ctx.fillRect(x, y - 5, 14, 4);
    Text(ctx, series.name, x + 20, y, {baseline: 'middle', font: '11px sans-serif'});
  });
  record.plot = plot;
  record.range = range;
  // The radius under a horizontal place on the canvas, for pointing at a radius.
  record.RadiusAt = (x) => Math.round(((x - plot.left) / (plot.right - plot.left)) * 425);
  return record;
}

// Radial and Tangential against the view radius, with the carried table's entries every ten
// radii where it has them.
export function DrawDisplacementCurves(ctx, area, data, tr) {
  const points = [];
  if (data.table_radial) {
    const radii = [];
    for (let r = 10; r <= 425; r += 10) radii.push(r);
    points.push({name: tr('Radial (Tabelle)'), colour: kRadialTableColour, radii,
                 values: radii.map((r) => data.table_radial[r - 1])},
                {name: tr('Tangential (Tabelle)'), colour: kTangentialTableColour, radii,
                 values: radii.map((r) => data.table_tangential[r - 1])});
  }
  return Chart(ctx, area, {
    title: tr('Linsenkurven'), yTitle: tr('Verschiebung (Pixel)'),
    lines: [{name: tr('Radial'), colour: kRadialColour, firstRadius: 1, values: data.radial},
            {name: tr('Tangential'), colour: kTangentialColour, firstRadius: 1,
             values: data.tangential}],
    points, steps: [20, 40, 50, 100, 200, 500, 1000, 5000]}, tr);
}

// The turning of the image against the view radius, from radius 2 (radius 1 looks along the
// axis and has no direction).
export function DrawTurningCurve(ctx, area, data, tr) {
  return Chart(ctx, area, {
    title: tr('Bilddrehung'), yTitle: tr('Drehung (Grad)'),
    lines: [{name: tr('Drehung atan2(Tangential, Radial)'), colour: kTurningColour, firstRadius: 2,
             values: data.turning_deg.slice(1)}],
    steps: [45, 90]}, tr);
}
