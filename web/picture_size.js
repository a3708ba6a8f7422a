// The size a picture file declares in its header, read before the browser decodes it, and the
// memory its decoding takes, worked out as the window does (pictures/decoding_memory.cpp): a
// small file declaring a huge picture is refused as too large instead of taking gigabytes.

const kMegabyte = 1024 * 1024;
export const kDecodingBudgetBytes = 256 * kMegabyte;

const kTooLarge = '%1-Bild ist zu groß (%2 × %3 Pixel): es zu entschlüsseln bräuchte %4 MB ' +
                  'Speicher, mehr als die erlaubten %5 MB';

function StartsWith(bytes, signature) {
  return signature.every((byte, i) => bytes[i] === byte);
}
const U16BE = (b, at) => (b[at] << 8) | b[at + 1];
const U16LE = (b, at) => b[at] | (b[at + 1] << 8);
const U24LE = (b, at) => b[at] | (b[at + 1] << 8) | (b[at + 2] << 16);
const U32BE = (b, at) => ((b[at] << 24) >>> 0) + ((b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
const I32LE = (b, at) => b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24);

// A JPEG file's frame up to its first scan: size, and the coefficient buffer a progressive or
// multi-scan file is decoded from (each component's blocks, two bytes a coefficient).
function JpegFrame(b) {
  let at = 2;
  let frame = null;
  while (at + 4 <= b.length && b[at] === 0xFF) {
    let marker = b[at + 1];
    while (marker === 0xFF && at + 2 < b.length) marker = b[++at + 1];
    at += 2;
    if (marker === 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker === 0xD9 || at + 2 > b.length) return frame;
    const length = U16BE(b, at);
    const isFrame = marker >= 0xC0 && marker <= 0xCF && ![0xC4, 0xC8, 0xCC].includes(marker);
    if (isFrame && !frame && at + 8 <= b.length) {
      const components = b[at + 7];
      const sampling = [];
      for (let c = 0; c < components && at + 10 + 3 * c <= b.length; ++c) {
        const factors = b[at + 9 + 3 * c];
        sampling.push([Math.max(factors >> 4, 1), Math.max(factors & 15, 1)]);
      }
      frame = {width: U16BE(b, at + 5), height: U16BE(b, at + 3), sampling,
               progressive: [0xC2, 0xC6, 0xCA, 0xCE].includes(marker), multiScan: false};
    } else if (marker === 0xDA) {
      if (frame && at + 2 < b.length) frame.multiScan = b[at + 2] < frame.sampling.length;
      return frame;
    }
    at += length;
  }
  return frame;
}

function CoefficientBytes(frame) {
  const maxH = Math.max(1, ...frame.sampling.map(([h]) => h));
  const maxV = Math.max(1, ...frame.sampling.map(([, v]) => v));
  let bytes = 0;
  for (const [h, v] of frame.sampling) {
    const across = Math.ceil(Math.ceil((frame.width * h) / (maxH * 8)) / h) * h;
    const down = Math.ceil(Math.ceil((frame.height * v) / (maxV * 8)) / v) * v;
    bytes += across * down * 128;
  }
  return bytes;
}

function WebpSize(b) {
  const chunk = String.fromCharCode(...b.subarray(12, 16));
  if (chunk === 'VP8X') return {width: U24LE(b, 24) + 1, height: U24LE(b, 27) + 1};
  if (chunk === 'VP8L') {
    const bits = b[21] | (b[22] << 8) | (b[23] << 16) | (b[24] << 24);
    return {width: (bits & 0x3FFF) + 1, height: ((bits >>> 14) & 0x3FFF) + 1};
  }
  if (chunk === 'VP8 ') return {width: U16LE(b, 26) & 0x3FFF, height: U16LE(b, 28) & 0x3FFF};
  return null;
}

// The largest picture an icon file's directory names (0 stands for 256).
function IconSize(b) {
  let largest = null;
  for (let i = 0, at = 6; i < U16LE(b, 4) && at + 16 <= b.length; ++i, at += 16) {
    const width = b[at] || 256;
    const height = b[at + 1] || 256;
    if (!largest || width * height > largest.width * largest.height) largest = {width, height};
  }
  return largest;
}

// What the file declares: {kind, width, height, bytes}, bytes the memory its decoding takes
// (four bytes a pixel, eight for PNG and GIF, which may hold 16-bit channels or a second
// picture, and a progressive or multi-scan JPEG file's coefficients); null for a file whose
// kind is not known here, which the browser then decodes as it can.
export function DeclaredPicture(bytes) {
  const b = bytes;
  const picture = (kind, size, bytesPerPixel, more = 0) => size && {
    kind, width: size.width, height: size.height,
    bytes: size.width * size.height * bytesPerPixel + more};
  if (StartsWith(b, [0x89, 0x50, 0x4E, 0x47]) && b.length >= 24)
    return picture('PNG', {width: U32BE(b, 16), height: U32BE(b, 20)}, 8);
  if (StartsWith(b, [0xFF, 0xD8])) {
    const frame = JpegFrame(b);
    if (!frame) return null;
    const more = frame.progressive || frame.multiScan ? CoefficientBytes(frame) : 0;
    return picture('JPEG', frame, 4, more);
  }
  if (StartsWith(b, [0x47, 0x49, 0x46]) && b.length >= 10)
    return picture('GIF', {width: U16LE(b, 6), height: U16LE(b, 8)}, 8);
  if (StartsWith(b, [0x52, 0x49, 0x46, 0x46]) && b.length >= 30 &&
      String.fromCharCode(...b.subarray(8, 12)) === 'WEBP')
    return picture('WEBP', WebpSize(b), 4);
  if (StartsWith(b, [0x42, 0x4D]) && b.length >= 26) {
    const headerSize = b[14] | (b[15] << 8);
    const size = headerSize === 12
      ? {width: U16LE(b, 18), height: U16LE(b, 20)}
      : {width: Math.abs(I32LE(b, 18)), height: Math.abs(I32LE(b, 22))};
    return picture('BMP', size, 4);
  }
  if (StartsWith(b, [0, 0, 1, 0]) && b.length >= 6) return picture('ICO', IconSize(b), 4);
  return null;
}

// The message for a picture whose decoding would take more than the budget, German text and
// its arguments for Text(); null for one within it.
export function TooLargeMessage(declared) {
  if (!declared || declared.bytes <= kDecodingBudgetBytes) return null;
  return [kTooLarge, declared.kind, declared.width, declared.height,
          Math.ceil(declared.bytes / kMegabyte), kDecodingBudgetBytes / kMegabyte];
}
