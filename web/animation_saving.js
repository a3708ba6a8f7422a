// Saving an animation of the view as the focal length runs, as the window does: a dialog asks
// for the first and last focal length, the number of frames (2 to 1000) and the frames a second
// (1 to 50); frame k shows the focal length FROM + (TO - FROM) k / (FRAMES - 1), exactly as the
// page would show it there.  Frames are made one after the other, the page staying usable.

import {AnimatedGif} from './animated_gif.js';

export const kFrameRange = [2, 1000];
export const kFramesPerSecondRange = [1, 50];

// The focal lengths of the frames.
export function FrameFocalLengths(from, to, frames) {
  return Array.from({length: frames}, (_, k) => from + ((to - from) * k) / (frames - 1));
}

// The animation's frames as a GIF file; renderFrame(focalLength) gives a frame's RGBA pixels.
// cancelled() is asked between frames.
export async function AnimationGif({from, to, frames, framesPerSecond}, renderFrame,
                                   {cancelled = () => false, progress = () => {}} = {}) {
  const gif = new AnimatedGif(600, 600, framesPerSecond);
  const focalLengths = FrameFocalLengths(from, to, frames);
  for (const [k, focalLength] of focalLengths.entries()) {
    if (cancelled()) return null;
    gif.AddFrame(renderFrame(focalLength));
    progress(k + 1, frames);
    await new Promise((resolve) => setTimeout(resolve, 0));  // the page answers meanwhile
  }
  return gif.Blob();
}

// The dialog's numbers, or the German text of the first that does not fit.
export function ReadChoice({from, to, frames, framesPerSecond}, [shortest, longest]) {
  const Decimal = (text) => Number(String(text).replace(',', '.'));
  const choice = {from: Decimal(from), to: Decimal(to), frames: Number(frames),
                  framesPerSecond: Number(framesPerSecond)};
  const InRange = (value, [low, high]) => Number.isFinite(value) && value >= low && value <= high;
  if (!InRange(choice.from, [shortest, longest]) || !InRange(choice.to, [shortest, longest]))
    return {problem: 'Die Brennweiten liegen zwischen 1 und 10'};
  if (!Number.isInteger(choice.frames) || !InRange(choice.frames, kFrameRange))
    return {problem: 'Die Anzahl der Bilder liegt zwischen 2 und 1000'};
  if (!Number.isInteger(choice.framesPerSecond) ||
      !InRange(choice.framesPerSecond, kFramesPerSecondRange))
    return {problem: 'Die Bilder pro Sekunde liegen zwischen 1 und 50'};
  return {choice};
}
