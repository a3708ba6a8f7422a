// A small reader of GIF files for the browser tests: every frame of an animation as RGBA pixels
// (frames that cover the whole picture, as the program writes them), with its delay.

function LzwDecode(data, minimumCodeSize, pixelCount) {
  const clear = 1 << minimumCodeSize, end = clear + 1;
  let codeSize = minimumCodeSize + 1;
  let table = [];
  const Reset = () => {
    table = Array.from({length: clear}, (_, i) => [i]);
    table.push(null, null);
    codeSize = minimumCodeSize + 1;
  };
  Reset();
  const out = [];
  let previous = null, bitBuffer = 0, bitCount = 0, position = 0;
  while (true) {
    while (bitCount < codeSize) {
      if (position >= data.length) throw new Error('GIF data ends before its end code');
      bitBuffer |= data[position++] << bitCount;
      bitCount += 8;
    }
    const code = bitBuffer & ((1 << codeSize) - 1);
    bitBuffer >>>= codeSize;
    bitCount -= codeSize;
    if (code === clear) { Reset(); previous = null; continue; }
    if (code === end) break;
    let entry;
    if (code < table.length && table[code]) entry = table[code];
    else if (code === table.length && previous) entry = [...previous, previous[0]];
    else throw new Error(`GIF code ${code} not in its table`);
    out.push(...entry);
    if (previous && table.length < 4096) table.push([...previous, entry[0]]);
    if (table.length === 1 << codeSize && codeSize < 12) ++codeSize;
    previous = entry;
  }
  if (out.length !== pixelCount) throw new Error(`${out.length} pixels instead of ${pixelCount}`);
  return out;
}

export function DecodeGif(bytes) {
  const text = (from, length) => String.fromCharCode(...bytes.subarray(from, from + length));
  if (text(0, 6) !== 'GIF89a') throw new Error('not a GIF89a file');
  const word = (at) => bytes[at] | (bytes[at + 1] << 8);
  const width = word(6), height = word(8);
  let at = 13;
  if (bytes[10] & 0x80) at += 3 << ((bytes[10] & 7) + 1);
  const frames = [];
  let delay = 0, loops = false;
  const SubBlocks = () => {
    const parts = [];
    while (bytes[at] !== 0) { parts.push(bytes.subarray(at + 1, at + 1 + bytes[at])); at += 1 + bytes[at]; }
    ++at;
    return Buffer.concat(parts);
  };
  while (bytes[at] !== 0x3b) {
    if (bytes[at] === 0x21) {
      const label = bytes[at + 1];
      at += 2;
      const first = SubBlocks();
      if (label === 0xf9) delay = first[1] | (first[2] << 8);
      if (label === 0xff && first.toString('latin1', 0, 11) === 'NETSCAPE2.0') loops = true;
    } else if (bytes[at] === 0x2c) {
      const [w, h, flags] = [word(at + 5), word(at + 7), bytes[at + 9]];
      at += 10;
      if (!(flags & 0x80)) throw new Error('frame without its own colour table');
      const tableSize = 1 << ((flags & 7) + 1);
      const table = bytes.subarray(at, at + 3 * tableSize);
      at += 3 * tableSize;
      const minimumCodeSize = bytes[at++];
      const indices = LzwDecode(SubBlocks(), minimumCodeSize, w * h);
      const rgba = new Uint8Array(4 * w * h);
      indices.forEach((index, i) => {
        rgba.set([table[3 * index], table[3 * index + 1], table[3 * index + 2], 255], 4 * i);
      });
      frames.push({rgba, delay, width: w, height: h});
    } else {
      throw new Error(`unknown GIF block 0x${bytes[at].toString(16)}`);
    }
  }
  return {width, height, loops, frames};
}
