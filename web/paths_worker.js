// The electron paths of a scene, computed off the page's thread: this worker runs the same lens
// core as the page and answers each {key, query, radius} the page posts with {key, data,
// fieldLines}: the core's JSON of the scene's paths (magnetlinse_scene_paths; null for a query
// the core refuses) and of its field's field lines, parsed.
importScripts('magnetlinse-core.js');

// The page computes the paths itself until the worker says it is ready (its core compiled; the
// factory gives the module itself where it compiles the module at once, as here).
const core = Promise.resolve(MagnetlinseCore());
core.then(() => postMessage({ready: true}));
const fieldLines = new Map();

// The text the core answers for a text handed to it (and numbers after it).
function Ask(module, name, text, ...numbers) {
  const bytes = new TextEncoder().encode(text);
  const address = module._malloc(bytes.length + 1);
  module.HEAPU8.set(bytes, address);
  module.HEAPU8[address + bytes.length] = 0;
  const answer = module[name](address, ...numbers);
  module._free(address);
  return CoreString(module, answer);
}

function CoreString(module, address) {
  const end = module.HEAPU8.indexOf(0, address);
  return new TextDecoder().decode(module.HEAPU8.subarray(address, end));
}

onmessage = async ({data: {key, query, radius}}) => {
  const module = await core;
  const json = Ask(module, '_magnetlinse_scene_paths', query, radius);
  const data = json ? JSON.parse(json) : null;
  const field = data?.field ?? 'loop';
  if (!fieldLines.has(field)) {
    fieldLines.set(field, JSON.parse(
        CoreString(module, module._magnetlinse_field_lines(field === 'bell' ? 1 : 0))));
  }
  postMessage({key, data, fieldLines: fieldLines.get(field)});
};
