// Reads the 8-bit PNG files that magnetlinse-render and chromium write into RGBA pixels.

import {inflateSync} from 'node:zlib';

const kChannels = {0: 1, 2: 3, 4: 2, 6: 4};  // grey, RGB, grey + alpha, RGBA

function Paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Undoes each scanline's filter; the rows are bytesPerRow long, pixels bytesPerPixel.
function Unfilter(data, height, bytesPerRow, bytesPerPixel) {
  const rows = new Uint8Array(height * bytesPerRow);
  for (let y = 0; y < height; ++y) {
    const filter = data[y * (bytesPerRow + 1)];
    const line = data.subarray(y * (bytesPerRow + 1) + 1, (y + 1) * (bytesPerRow + 1));
    for (let i = 0; i < bytesPerRow; ++i) {
      const a = i >= bytesPerPixel ? rows[y * bytesPerRow + i - bytesPerPixel] : 0;
      const b = y > 0 ? rows[(y - 1) * bytesPerRow + i] : 0;
      const c = y > 0 && i >= bytesPerPixel ? rows[(y - 1) * bytesPerRow + i - bytesPerPixel] : 0;
      const predictor = [0, a, b, (a + b) >> 1, Paeth(a, b, c)][filter];
      rows[y * bytesPerRow + i] = (line[i] + predictor) & 0xff;
    }
  }
  return rows;
}

export function DecodePng(file) {
  let offset = 8, header = null;
  const idat = [];
  while (offset < file.length) {
    const length = file.readUInt32BE(offset);
    const type = file.toString('latin1', offset + 4, offset + 8);
    const body = file.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4),
                                   depth: body[8], colour: body[9], interlace: body[12]};
    if (type === 'IDAT') idat.push(body);
    offset += 12 + length;
  }
  const channels = kChannels[header.colour];
  if (header.depth !== 8 || !channels || header.interlace !== 0)
    throw new Error(`PNG kind not read here: ${JSON.stringify(header)}`);
  const rows = Unfilter(inflateSync(Buffer.concat(idat)), header.height,
                        header.width * channels, channels);
  const rgba = new Uint8Array(header.width * header.height * 4);
  for (let i = 0; i < header.width * header.height; ++i) {
    const p = rows.subarray(i * channels, (i + 1) * channels);
    const grey = channels <= 2;
    rgba.set([p[0], grey ? p[0] : p[1], grey ? p[0] : p[2],
              channels === 2 ? p[1] : channels === 4 ? p[3] : 255], i * 4);
  }
  return {width: header.width, height: header.height, rgba};
}
