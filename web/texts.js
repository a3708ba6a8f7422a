// The page's texts: German, the source, and English where the window's translation
// (translations/magnetlinse_en.ts) has the same German text.
const kEnglish = new Map([
  ['Magnetlinse', 'Magnetlinse'],
  ['Beispielbild 1', 'Sample picture 1'],
  ['Beispielbild 2', 'Sample picture 2'],
  ['Eigenes Bild', 'Own picture'],
  ['Bild öffnen', 'Open picture'],
  ['Bild, auf das die Linse blickt', 'Picture the lens looks at'],
  ['Ansicht durch die Linse', 'View through the lens'],
  ['Der gelbe Kreis zeigt, wo die Linse steht', 'The yellow circle shows where the lens is'],
  ['Linse bei %1, %2', 'Lens at %1, %2'],
  ['. Ein Klick setzt die Linse; die Pfeiltasten verschieben sie um ein Pixel, mit Umschalt um zehn',
   '. A click places the lens; the arrow keys move it by one pixel, with Shift by ten'],
  ['Brennweite', 'Focal length'],
  ['Brennweite in Zehnteln', 'Focal length in tenths'],
  ['Pfeile: Brennweite um eins kleiner oder größer', 'Arrows: focal length one less or one more'],
  ['Geglättet', 'Smoothed'],
  ['Zeigt die geglättete Ansicht des Linsenmodells, ohne Moiré',
   'Shows the lens model\'s smoothed view, without moiré'],
  ['Energiebreite ΔU/U', 'Energy spread ΔU/U'],
  ['Speichern', 'Save'],
  ['Speichert die Ansicht durch die Linse als Bild', 'Saves the view through the lens as a picture'],
  ['magnetlinse-brennweite-%1.png', 'magnetlinse-focal-length-%1.png'],
  ['Animation speichern', 'Save animation'],
  ['Animation speichern…', 'Save animation…'],
  ['Brennweite von:', 'Focal length from:'],
  ['bis:', 'to:'],
  ['Anzahl der Bilder:', 'Number of frames:'],
  ['Bilder pro Sekunde:', 'Frames per second:'],
  ['Abbrechen', 'Cancel'],
  ['Bild %1 von %2', 'Frame %1 of %2'],
  ['Die Brennweiten liegen zwischen 1 und 10', 'The focal lengths lie between 1 and 10'],
  ['Die Anzahl der Bilder liegt zwischen 2 und 1000', 'The number of frames lies between 2 and 1000'],
  ['Die Bilder pro Sekunde liegen zwischen 1 und 50', 'The frames per second lie between 1 and 50'],
  ['magnetlinse-brennweite-%1-bis-%2.gif', 'magnetlinse-focal-length-%1-to-%2.gif'],
  ['Feld', 'Field'],
  ['Stromschleife', 'current loop'],
  ['Glockenfeld', 'bell-shaped field'],
  ['Das Feld der Linse: eine Stromschleife oder Glasers Glockenfeld mit derselben Durchflutung',
   'The lens\'s field: a current loop or Glaser\'s bell-shaped field of the same ampere-turns'],
  ['Beschleunigungsspannung', 'Accelerating voltage'],
  ['Durchflutung', 'Ampere-turns'],
  ['Strom umgekehrt', 'Current reversed'],
  ['Schleifenradius a', 'Loop radius a'],
  ['Die Beschleunigungsspannung der Elektronen, 0,1 bis 300 kV',
   'The electrons\' accelerating voltage, 0.1 to 300 kV'],
  ['Die Durchflutung der Spule in Amperewindungen; sie ergibt die Brennweite',
   'The coil\'s ampere-turns; they give the focal length'],
  ['Der Strom fließt andersherum: das Bild dreht sich andersherum',
   'The current runs the other way: the picture turns the other way'],
  ['Der Radius der Schleife in mm', 'The loop\'s radius in mm'],
  ['Zweite Linse', 'Second lens'],
  ['Abstand', 'Distance'],
  ['Eine zweite Linse hinter der ersten, zur Lochblende hin, wie in der Säule eines ' +
   'Elektronenmikroskops: ihre Drehung addiert sich zur ersten bei gleicher Stromrichtung und ' +
   'hebt sie bei entgegengesetzter auf',
   'A second lens behind the first, towards the pinhole, as in an electron microscope\'s ' +
   'column: its rotation adds to the first one\'s with the currents running the same way and ' +
   'cancels it with them running against each other'],
  ['Der Abstand der zweiten Linse von der ersten in Schleifenradien a, 0,5 bis 20',
   'The second lens\'s distance from the first in loop radii a, 0.5 to 20'],
  ['lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F %1 bis %2 oder ni=AMPEREWINDUNGEN, ' +
   'ABSTAND %3 bis %4, nicht "%5"',
   'lens2: FIELD:F:DISTANCE[:reversed], FIELD loop or bell, F %1 to %2 or ni=AMPERE_TURNS, ' +
   'DISTANCE %3 to %4, not "%5"'],
  ['lens2: ni bei %1 kV von %2 bis %3 (negativ für den umgekehrten Strom), nicht "%4"',
   'lens2: ni at %1 kV from %2 to %3 (negative for the reversed current), not "%4"'],
  ['Link zu dieser Ansicht', 'Link to this view'],
  ['Der Link zu dem, was die Seite zeigt', 'The link to what the page shows'],
  ['Ein eigenes Bild kann nicht Teil des Links sein: der Link zeigt Beispielbild 1',
   'An own picture cannot be part of the link: the link shows sample picture 1'],
  ['source: die Seite zeigt sample1 oder sample2, nicht "%1"',
   'source: the page shows sample1 or sample2, not "%1"'],
  ['%1: %2 bis %3, nicht "%4"', '%1: %2 to %3, not "%4"'],
  ['%1: %2, nicht "%3"', '%1: %2, not "%3"'],
  ['lens: X,Y, ganze Zahlen von 0 bis 600, nicht "%1"',
   'lens: X,Y, whole numbers from 0 to 600, not "%1"'],
  ['"%1" ist nicht SCHLÜSSEL=WERT', '"%1" is not KEY=VALUE'],
  ['%1 ist mehrfach angegeben', '%1 is given more than once'],
  ['Unbekannter Schlüssel "%1"', 'Unknown key "%1"'],
  ['focal und ampere_turns schließen einander aus', 'focal and ampere_turns exclude each other'],
  ['current gilt nur mit focal: die Richtung von ampere_turns ist ihr Vorzeichen',
   'current goes only with focal: the direction of ampere_turns is their sign'],
  ['ampere_turns: bei %1 kV von %2 bis %3 (negativ für den umgekehrten Strom), nicht "%4"',
   'ampere_turns: at %1 kV from %2 to %3 (negative for the reversed current), not "%4"'],
  ['source: sample1, sample2 oder eine Bilddatei', 'source: sample1, sample2 or a picture file'],
  ['%1-Bild ist ungültig', '%1 picture is invalid'],
  ['%1-Bild ist zu groß (%2 × %3 Pixel): es zu entschlüsseln bräuchte %4 MB Speicher, mehr als ' +
   'die erlaubten %5 MB',
   '%1 picture is too large (%2 × %3 pixels): decoding it would take %4 MB of memory, more than ' +
   'the allowed %5 MB'],
  ['Bitmap ist ungültig', 'Bitmap is invalid'],
  ['Unbekannte Bilddateierweiterung (.%1)', 'Unknown picture file extension (.%1)'],
]);

// 'en' where the page's address says lang=en or, without lang, where the first of the
// browser's languages that is German or English is English; 'de' otherwise.
export function ChosenLanguage(langParameter, browserLanguages) {
  if (langParameter === 'de' || langParameter === 'en') return langParameter;
  for (const language of browserLanguages) {
    const primary = language.toLowerCase().split('-')[0];
    if (primary === 'de' || primary === 'en') return primary;
  }
  return 'de';
}

// The text in the language, its %1, %2, ... replaced by the arguments.
export function Text(language, german, ...args) {
  const text = language === 'en' ? (kEnglish.get(german) ?? german) : german;
  return text.replace(/%(\d)/g, (whole, n) => String(args[Number(n) - 1] ?? whole));
}

// A focal length as the window shows it: 3,7 in German, 3.7 in English; whole ones without.
export function FocalLengthText(language, focalLength) {
  const text = String(Math.round(focalLength * 10) / 10);
  return language === 'en' ? text : text.replace('.', ',');
}

export function PercentText(language, percent) {
  const text = String(percent);
  return language === 'en' ? text : text.replace('.', ',');
}
