// What the page shows, and its address, the text form of a scene as everywhere (the core reads
// and writes it: magnetlinse_set_scene, magnetlinse_scene_query):
//   source=sample1|sample2  lens=X,Y  focal=F (1 to 10) or ampere_turns=NI (negative: the
//   reversed current)  current=reversed  voltage=KV  spread=P (%)  smooth=1  field=loop|bell
//   radius_mm=MM  lens2=FIELD:F:DISTANCE[:reversed] (a second lens behind the first, F its
//   focal length or ni=AMPERE_TURNS)  lang=de|en  embed=view (only the view)
// A value that does not fit is refused by the core with a message naming the key and its range;
// the page then shows the default scene, says why, and its address shows what is shown.

export const kSide = 600;
export const kShortestFocalLength = 1;
export const kLongestFocalLength = 10;
export const kLargestSpreadPercent = 10;

export function DefaultState() {
  return {source: 'sample1', lensX: 300, lensY: 300, focalLength: 5, ampereTurns: null,
          reversed: false, voltageKV: 10, smooth: false, spreadPercent: 0, field: 'loop',
          radiusMM: 10, secondLens: null};
}

// The second lens of a canonical lens2 value, FIELD:F:DISTANCE[:reversed] with F the focal length
// or ni=AMPERE_TURNS, whose focal length (focalLength, as the core read it) the page cannot know.
function SecondLensOfValue(value, focalLength) {
  const [field, strength, distance, reversed] = value.split(':');
  const ampereTurns = strength.startsWith('ni=') ? Number(strength.slice(3)) : null;
  return {field: field === 'bell' ? 'bell' : 'loop', focalLength, ampereTurns,
          reversed: reversed === 'reversed' || ampereTurns < 0, distance: Number(distance)};
}

// The value of lens2 for a second lens: the strength as it was given.
function SecondLensValue(second) {
  const strength = second.ampereTurns !== null ? `ni=${second.ampereTurns}` : second.focalLength;
  const saysReversed = second.reversed && !(second.ampereTurns < 0);
  return `${second.field}:${strength}:${second.distance}${saysReversed ? ':reversed' : ''}`;
}

// The state of a canonical query, as the core writes it, with the focal lengths the core read.
export function StateOfCanonicalQuery(query, focalLength, secondFocalLength = null) {
  const parameters = new URLSearchParams(query);
  const state = DefaultState();
  const source = parameters.get('source');
  state.source = source === 'sample2' ? 'sample2' : 'sample1';
  const [x, y] = (parameters.get('lens') ?? '300,300').split(',').map(Number);
  [state.lensX, state.lensY] = [x, y];
  state.focalLength = focalLength;
  if (parameters.has('ampere_turns')) {
    state.ampereTurns = Number(parameters.get('ampere_turns'));
    state.reversed = state.ampereTurns < 0;
  } else {
    state.reversed = parameters.get('current') === 'reversed';
  }
  if (parameters.has('voltage')) state.voltageKV = Number(parameters.get('voltage'));
  if (parameters.has('spread')) state.spreadPercent = Number(parameters.get('spread'));
  state.smooth = parameters.get('smooth') === '1';
  state.field = parameters.get('field') === 'bell' ? 'bell' : 'loop';
  if (parameters.has('radius_mm')) state.radiusMM = Number(parameters.get('radius_mm'));
  if (parameters.has('lens2'))
    state.secondLens = SecondLensOfValue(parameters.get('lens2'), secondFocalLength);
  return state;
}

// The query of the state, for the core to read (and write canonically); an own picture cannot
// travel in a link, and the language and embedding only where the page's own address chose them.
export function QueryOfState(state, {lang = null, embed = null} = {}) {
  const parts = [];
  if (state.source !== 'own') parts.push(`source=${state.source}`);
  parts.push(`lens=${state.lensX},${state.lensY}`);
  if (state.ampereTurns !== null) {
    parts.push(`ampere_turns=${state.ampereTurns}`);
  } else {
    parts.push(`focal=${state.focalLength}`);
    if (state.reversed) parts.push('current=reversed');
  }
  parts.push(`voltage=${state.voltageKV}`);
  if (state.spreadPercent > 0) parts.push(`spread=${state.spreadPercent}`);
  if (state.smooth) parts.push('smooth=1');
  if (state.field === 'bell') parts.push('field=bell');
  parts.push(`radius_mm=${state.radiusMM}`);
  if (state.secondLens) parts.push(`lens2=${SecondLensValue(state.secondLens)}`);
  if (lang === 'de' || lang === 'en') parts.push(`lang=${lang}`);
  if (embed === 'view') parts.push('embed=view');
  return parts.join('&');
}
