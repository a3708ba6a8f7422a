// What the page shows, and how its address sets it, so that a link shares a view:
//   source=sample1|sample2  lens=X,Y  focal=F (1 to 10, 3.7 or 3,7)  smooth=1
//   spread=P (energy spread in percent, 0 to 10)  field=loop|bell (the lens's field)
//   lang=de|en  embed=view (only the view)
// A value that does not fit is left out, and the default stays.

export const kSide = 600;
export const kShortestFocalLength = 1;
export const kLongestFocalLength = 10;
export const kLargestSpreadPercent = 10;

export function DefaultState() {
  return {source: 'sample1', lensX: 300, lensY: 300, focalLength: 5, smooth: false,
          spreadPercent: 0, field: 'loop'};
}

// A decimal number with a point or a comma, and nothing else; null otherwise.
function ParseDecimal(text) {
  if (text === null || !/^[+-]?(\d+([.,]\d*)?|[.,]\d+)$/.test(text)) return null;
  return Number(text.replace(',', '.'));
}

function ParseLens(text) {
  const match = /^(-?\d+),(-?\d+)$/.exec(text ?? '');
  if (!match) return null;
  return {x: Math.min(Math.max(Number(match[1]), 0), kSide),
          y: Math.min(Math.max(Number(match[2]), 0), kSide)};
}

function InRange(value, lowest, highest) {
  return value !== null && value >= lowest && value <= highest;
}

export function StateOfParameters(parameters) {
  const state = DefaultState();
  const source = parameters.get('source');
  if (source === 'sample1' || source === 'sample2') state.source = source;
  const lens = ParseLens(parameters.get('lens'));
  if (lens) [state.lensX, state.lensY] = [lens.x, lens.y];
  const focal = ParseDecimal(parameters.get('focal'));
  if (InRange(focal, kShortestFocalLength, kLongestFocalLength)) state.focalLength = focal;
  const spread = ParseDecimal(parameters.get('spread'));
  if (InRange(spread, 0, kLargestSpreadPercent)) state.spreadPercent = spread;
  state.smooth = parameters.get('smooth') === '1';
  if (parameters.get('field') === 'bell') state.field = 'bell';
  return state;
}

// The parameters that give the state again; an own picture cannot travel in a link, and the
// language only where the page's own address chose it.
export function ParametersOfState(state, langParameter) {
  const parameters = new URLSearchParams();
  if (state.source !== 'own') parameters.set('source', state.source);
  parameters.set('lens', `${state.lensX},${state.lensY}`);
  parameters.set('focal', String(state.focalLength));
  if (state.smooth) parameters.set('smooth', '1');
  if (state.spreadPercent > 0) parameters.set('spread', String(state.spreadPercent));
  if (state.field === 'bell') parameters.set('field', 'bell');
  if (langParameter === 'de' || langParameter === 'en') parameters.set('lang', langParameter);
  return parameters;
}
