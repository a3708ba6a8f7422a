// The grid of model rows, computed off the page's thread: this worker runs the same lens core
// as the page and answers each grid row index the page posts with that row, a Float64Array of
// the radial and tangential entry of each radius, which the page hands to its core's grid.
importScripts('magnetlinse-core.js');

// (The factory gives the module itself where it compiles the module at once, as here.)
const core = (async () => {
  const module = await MagnetlinseCore();
  const count = module._magnetlinse_grid_row_values();
  return {module, count, values: module._malloc(count * 8)};
})();

onmessage = async ({data: index}) => {
  const {module, count, values} = await core;
  if (module._magnetlinse_compute_grid_row(index, values) !== 0) return;
  const row = module.HEAPF64.slice(values / 8, values / 8 + count);
  postMessage({index, row}, [row.buffer]);
};
