// A plain static server for the site: node web/serve.mjs FOLDER PORT serves FOLDER on
// http://127.0.0.1:PORT until stopped.  The browser tests use ServeFolder on a free port.

import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize, sep} from 'node:path';
import {pathToFileURL} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.bmp': 'image/bmp', '.png': 'image/png',
};

// The file of a request's path inside folder, or null for a path that leaves it.
function FileOfRequest(folder, url) {
  const path = decodeURIComponent(new URL(url, 'http://host').pathname);
  const file = normalize(join(folder, path.endsWith('/') ? `${path}index.html` : path));
  return file === folder || file.startsWith(folder + sep) ? file : null;
}

async function Answer(folder, request, response) {
  const file = FileOfRequest(folder, request.url);
  const found = file && (await stat(file).catch(() => null))?.isFile();
  if (!found) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  response.writeHead(200, {'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
                           'Cache-Control': 'no-store'});
  createReadStream(file).pipe(response);
}

// Serves folder on 127.0.0.1:port (0: any free port); resolves to the listening server.
export function ServeFolder(folder, port) {
  const root = normalize(folder);
  const server = createServer((request, response) => {
    Answer(root, request, response).catch(() => response.destroy());
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port] = process.argv.slice(2);
  const server = await ServeFolder(folder, Number(port));
  console.log(`Serving ${folder} on http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
