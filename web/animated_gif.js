// Animated GIF files written frame by frame, as the window writes them: each frame with its own
// colour table, its colours kept exactly where it has at most 256 of them, else reduced to a
// 6 x 6 x 6 colour cube with Floyd-Steinberg error diffusion; the animation loops forever.

const kCubeLevels = 6;

// The frame's colours as indices into a table of at most 256, exactly; null where it has more.
function ExactlyIndexed(rgba) {
  const table = new Map();  // 0xRRGGBB -> index
  const indices = new Uint8Array(rgba.length / 4);
  for (let i = 0, p = 0; p < rgba.length; ++i, p += 4) {
    const colour = (rgba[p] << 16) | (rgba[p + 1] << 8) | rgba[p + 2];
    let index = table.get(colour);
    if (index === undefined) {
      if (table.size === 256) return null;
      index = table.size;
      table.set(colour, index);
    }
    indices[i] = index;
  }
  return {indices, colours: [...table.keys()]};
}

// The nearest of the cube's six levels of a channel value, and that level's value.
const CubeLevel = (value) => Math.min(kCubeLevels - 1, Math.max(0, Math.round((value * 5) / 255)));
const CubeValue = (level) => Math.round((level * 255) / 5);

// The frame reduced to the colour cube, the rounding error of each pixel carried on to its
// neighbours (7/16 right, 3/16 below left, 5/16 below, 1/16 below right).
function CubeIndexed(rgba, width, height) {
  const error = new Float32Array(width * height * 3);
  const indices = new Uint8Array(width * height);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = y * width + x;
      let index = 0;
      for (let c = 0; c < 3; ++c) {
        const wanted = rgba[4 * i + c] + error[3 * i + c];
        const level = CubeLevel(wanted);
        index = index * kCubeLevels + level;
        const rest = wanted - CubeValue(level);
        const Spread = (dx, dy, share) => {
          const nx = x + dx, ny = y + dy;
          if (nx >= 0 && nx < width && ny < height) error[3 * (ny * width + nx) + c] += rest * share;
        };
        Spread(1, 0, 7 / 16);
        Spread(-1, 1, 3 / 16);
        Spread(0, 1, 5 / 16);
        Spread(1, 1, 1 / 16);
      }
      indices[i] = index;
    }
  }
  const colours = [];
  for (let r = 0; r < kCubeLevels; ++r)
    for (let g = 0; g < kCubeLevels; ++g)
      for (let b = 0; b < kCubeLevels; ++b)
        colours.push((CubeValue(r) << 16) | (CubeValue(g) << 8) | CubeValue(b));
  return {indices, colours};
}

// Bytes collected in sub-blocks of at most 255, as GIF image data is stored.
class ByteSink {
  constructor() { this.chunks = []; this.bytes = []; }
  Push(...values) { this.bytes.push(...values); }
  Flush() { this.chunks.push(Uint8Array.from(this.bytes)); this.bytes = []; }
}

// Variable-length LZW of the indices, as GIF asks: clear code first, codes of up to 12 bits,
// the table cleared whenever it is full.
function LzwBlocks(indices, minimumCodeSize, sink) {
  const clear = 1 << minimumCodeSize, end = clear + 1;
  let codeSize = minimumCodeSize + 1, nextCode = end + 1;
  let dictionary = new Map();
  let bitBuffer = 0, bitCount = 0, block = [];
  const Emit = (code) => {
    bitBuffer |= code << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      block.push(bitBuffer & 0xff);
      bitBuffer >>>= 8;
      bitCount -= 8;
      if (block.length === 255) { sink.Push(255, ...block); block = []; }
    }
  };
  Emit(clear);
  let prefix = indices[0];
  for (let i = 1; i < indices.length; ++i) {
    const key = (prefix << 8) | indices[i];
    const known = dictionary.get(key);
    if (known !== undefined) { prefix = known; continue; }
    Emit(prefix);
    if (nextCode === 4096) {
      Emit(clear);
      dictionary = new Map();
      codeSize = minimumCodeSize + 1;
      nextCode = end + 1;
    } else {
      dictionary.set(key, nextCode);
      if (nextCode === 1 << codeSize) ++codeSize;
      ++nextCode;
    }
    prefix = indices[i];
  }
  Emit(prefix);
  Emit(end);
  if (bitCount > 0) block.push(bitBuffer & 0xff);
  for (let start = 0; start < block.length; start += 255) {
    const part = block.slice(start, start + 255);
    sink.Push(part.length, ...part);
  }
  sink.Push(0);
}

export function FrameDelayCentiseconds(framesPerSecond) {
  return Math.round(100 / framesPerSecond);
}

export class AnimatedGif {
  constructor(width, height, framesPerSecond) {
    this.width = width;
    this.height = height;
    this.delay = FrameDelayCentiseconds(framesPerSecond);
    this.sink = new ByteSink();
    const Word = (value) => [value & 0xff, value >> 8];
    this.word = Word;
    this.sink.Push(...[...'GIF89a'].map((c) => c.charCodeAt(0)), ...Word(width), ...Word(height),
                   0, 0, 0);
    // Loops forever.
    this.sink.Push(0x21, 0xff, 11, ...[...'NETSCAPE2.0'].map((c) => c.charCodeAt(0)), 3, 1, 0, 0, 0);
    this.sink.Flush();
  }

  // One frame of width x height RGBA pixels.
  AddFrame(rgba) {
    const {indices, colours} = ExactlyIndexed(rgba) ?? CubeIndexed(rgba, this.width, this.height);
    let tableBits = 1;
    while ((1 << tableBits) < colours.length) ++tableBits;
    const sink = this.sink;
    sink.Push(0x21, 0xf9, 4, 0x04, ...this.word(this.delay), 0, 0);  // kept, no transparency
    sink.Push(0x2c, 0, 0, 0, 0, ...this.word(this.width), ...this.word(this.height),
              0x80 | (tableBits - 1));
    for (let i = 0; i < 1 << tableBits; ++i) {
      const colour = colours[i] ?? 0;
      sink.Push(colour >> 16, (colour >> 8) & 0xff, colour & 0xff);
    }
    const minimumCodeSize = Math.max(2, tableBits);
    sink.Push(minimumCodeSize);
    sink.Flush();
    LzwBlocks(indices, minimumCodeSize, sink);
    sink.Flush();
  }

  Blob() {
    this.sink.Push(0x3b);
    this.sink.Flush();
    return new Blob(this.sink.chunks, {type: 'image/gif'});
  }
}
