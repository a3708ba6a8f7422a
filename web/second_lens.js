// The second lens behind the first, towards the pinhole, as in an electron microscope's column:
// off at start; on, its field, focal length (on its own field's scale), current's direction and
// distance from the first lens in loop radii.  The state's secondLens holds it (null: off), and
// the address carries it as lens2=.

// The controls show the second lens; while it is off they keep the values of the last one (at
// first those index.html gives them).
export function ShowSecondLens(element, second) {
  element('second-lens-on').checked = second !== null;
  element('second-lens-values').disabled = second === null;
  if (!second) return;
  element('second-field').value = second.field;
  element('second-focal').value = String(Math.round(second.focalLength * 100) / 100);
  element('second-reversed').checked = second.reversed;
  element('second-distance').value = String(second.distance);
}

// The second lens the controls show, its strength as a focal length.
function ShownSecondLens(element) {
  return {field: element('second-field').value === 'bell' ? 'bell' : 'loop',
          focalLength: element('second-focal').valueAsNumber, ampereTurns: null,
          reversed: element('second-reversed').checked,
          distance: element('second-distance').valueAsNumber};
}

// Each change is taken into state.secondLens and told by changed(); a number typed outside its
// range the core refuses with its message.
export function WireSecondLens(element, state, changed) {
  element('second-lens-on').addEventListener('change', (event) => {
    state.secondLens = event.target.checked ? (state.secondLens ?? ShownSecondLens(element)) : null;
    changed();
  });
  for (const id of ['second-field', 'second-focal', 'second-reversed', 'second-distance']) {
    element(id).addEventListener('change', () => {
      const shown = ShownSecondLens(element);
      if (!Number.isFinite(shown.focalLength) || !Number.isFinite(shown.distance)) {
        return ShowSecondLens(element, state.secondLens);
      }
      // The strength is the focal length shown, unless only the direction changed.
      const keepsStrength = id === 'second-reversed' && state.secondLens?.ampereTurns;
      state.secondLens = keepsStrength
          ? {...shown, ampereTurns: Math.abs(state.secondLens.ampereTurns) * (shown.reversed ? -1 : 1)}
          : shown;
      changed();
    });
  }
}
