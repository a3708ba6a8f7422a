// Any picture as a source the lens can look at, fitted into 600 x 600 as the window's
// "Bild öffnen" fits it (pictures/picture_fitting.cpp): scaled smoothly without distortion to
// fit, centred on white, transparent parts over white; a picture of 600 x 600 is not scaled.

import {DeclaredPicture, TooLargeMessage} from './picture_size.js';

export const kSide = 600;

// The size of a width x height picture scaled to fit into the square, keeping its aspect
// ratio, in whole pixels as the toolkit rounds them (down), and at least 1 x 1.
export function FittedSize(width, height, side = kSide) {
  const scaledWidth = Math.floor((side * width) / height);
  const size = scaledWidth <= side
    ? {width: scaledWidth, height: side}
    : {width: side, height: Math.floor((side * height) / width)};
  return {width: Math.max(size.width, 1), height: Math.max(size.height, 1)};
}

// The fitted picture's RGBA pixels (an ImageData of side x side) of a decoded picture.
export function FitIntoSquare(bitmap, side = kSide) {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = side;
  const context = canvas.getContext('2d', {willReadFrequently: true});
  context.fillStyle = '#ffffff';
  context.fillRect(0, 0, side, side);
  const size = FittedSize(bitmap.width, bitmap.height, side);
  context.imageSmoothingEnabled = true;
  context.imageSmoothingQuality = 'high';
  context.drawImage(bitmap, Math.floor((side - size.width) / 2),
                    Math.floor((side - size.height) / 2), size.width, size.height);
  return context.getImageData(0, 0, side, side);
}

// A picture refused before it is decoded; pageMessage is the German text and its arguments.
export class PictureRefused extends Error {
  constructor(pageMessage) {
    super(pageMessage[0]);
    this.pageMessage = pageMessage;
  }
}

const kDecodingOptions = {colorSpaceConversion: 'none', premultiplyAlpha: 'default',
                          imageOrientation: 'from-image'};

function IsSvg(blob) {
  return blob.type === 'image/svg+xml' || /\.svg$/i.test(blob.name ?? '');
}

// An SVG drawing, drawn at the size it takes in the square, as the window draws it: the
// browser's bitmap decoder takes no SVG.
async function DecodeSvg(blob) {
  const url = URL.createObjectURL(blob);
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    if (!image.naturalWidth || !image.naturalHeight) throw new Error('no size');
    const size = FittedSize(image.naturalWidth, image.naturalHeight);
    return await createImageBitmap(image, {...kDecodingOptions, resizeWidth: size.width,
                                           resizeHeight: size.height, resizeQuality: 'high'});
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Decodes picture bytes (a Blob) as they are: no colour profile applied, as the window reads
// them; the orientation a photo's tag gives is applied.  A picture whose header declares a
// size that would take more than the budget to decode is refused first (PictureRefused).
export async function DecodePicture(blob) {
  if (IsSvg(blob)) return DecodeSvg(blob);
  const tooLarge = TooLargeMessage(DeclaredPicture(new Uint8Array(await blob.arrayBuffer())));
  if (tooLarge) throw new PictureRefused(tooLarge);
  return createImageBitmap(blob, kDecodingOptions);
}

// The kinds the browser reads, by extension, with their names as the messages use them.
const kKindNames = new Map([
  ['png', 'PNG'], ['jpg', 'JPEG'], ['jpeg', 'JPEG'], ['jfif', 'JPEG'], ['gif', 'GIF'],
  ['webp', 'WEBP'], ['ico', 'ICO'], ['avif', 'AVIF'], ['svg', 'SVG'],
]);

// The message of a picture file that cannot be decoded, as the window words it: German text and
// its argument, for Text().
export function UndecodableMessage(fileName) {
  const dot = fileName.lastIndexOf('.');
  const extension = dot < 0 ? '' : fileName.slice(dot + 1);
  const suffix = extension.toLowerCase();
  if (suffix === 'bmp') return ['Bitmap ist ungültig'];
  if (kKindNames.has(suffix)) return ['%1-Bild ist ungültig', kKindNames.get(suffix)];
  return ['Unbekannte Bilddateierweiterung (.%1)', extension];
}
