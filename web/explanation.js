// The explanation for pupils: what the page shows and how to use it, in the spirit of the
// window's info page.  It opens by itself on the first visit to the page (the browser keeps that
// it was shown) and from the "?" button at any time.

const kShownKey = 'magnetlinse-explanation-shown';

const kTexts = {
  de: {
    button: 'Erklärung',
    close: 'Schließen',
    title: 'Was die Seite zeigt',
    sections: [
      ['Eine Linse aus Magnetfeld',
       'Links steht ein Bild. Rechts siehst du, was eine kleine Lochkamera von diesem Bild sieht, ' +
       'wenn sie durch eine magnetische Linse blickt: das Magnetfeld einer Drahtschleife, durch die ' +
       'Strom fließt. Solche Linsen lenken in Elektronenmikroskopen die Elektronen; die Seite ' +
       'verfolgt für jeden Bildpunkt die Bahn eines Elektrons durch das Feld.'],
      ['So geht es',
       'Klicke oder tippe in das linke Bild, um die Linse (den gelben Kreis) dorthin zu setzen, ' +
       'oder ziehe sie; die Pfeiltasten verschieben sie um ein Pixel, mit Umschalt um zehn. ' +
       'Der Schieber und − / + stellen die Brennweite ein. Die Ansicht rechts folgt sofort.'],
      ['Die Brennweite',
       'Sie misst die Stärke der Linse in relativen Einheiten, nicht in Millimetern: 10 ist die ' +
       'schwächste Linse, 1 die stärkste, also der stärkste Strom.'],
      ['Drehung und Bildfehler',
       'Das Magnetfeld lenkt die Elektronen nicht nur zur Achse hin, sondern auch zur Seite: das ' +
       'Bild dreht sich, und je stärker die Linse, desto mehr. Weit von der Mitte wird es stark ' +
       'verzerrt; solche Bildfehler sind für magnetische Linsen typisch.'],
      ['Das Feld',
       '„Stromschleife“ ist das Feld einer einzelnen Drahtschleife, „Glockenfeld“ Glasers ' +
       'glockenförmiges Feld, wie es eine Linse mit Polschuhen ungefähr hat, bei derselben ' +
       'Durchflutung.'],
      ['Die Energiebreite',
       'Die Elektronen eines Strahls sind nie alle gleich schnell. Mit einer Energiebreite zeigt ' +
       'die Ansicht jeden Farbkanal bei seiner Energie: Rot die langsameren Elektronen, die die ' +
       'Linse stärker ablenkt, Grün die mittleren, Blau die schnelleren. Die farbigen Säume sind ' +
       'der Farbfehler der Linse.'],
      ['Geglättet',
       'Statt einzelner Bildpunkte zeigt die Ansicht den mittleren Farbton der Fläche, die jeder ' +
       'Punkt sieht: ohne das Moiré feiner Muster.'],
    ],
  },
  en: {
    button: 'Explanation',
    close: 'Close',
    title: 'What the page shows',
    sections: [
      ['A lens made of a magnetic field',
       'On the left is a picture. On the right you see what a small pinhole camera sees of it ' +
       'when it looks through a magnetic lens: the magnetic field of a wire loop that carries a ' +
       'current. Such lenses steer the electrons in electron microscopes; for every pixel the page ' +
       'follows the path of an electron through the field.'],
      ['How to use it',
       'Click or tap into the left picture to put the lens (the yellow circle) there, or drag it; ' +
       'the arrow keys move it by one pixel, with Shift by ten. The slider and − / + set the focal ' +
       'length. The view on the right follows at once.'],
      ['The focal length',
       'It measures the lens\'s strength in relative units, not in millimetres: 10 is the weakest ' +
       'lens, 1 the strongest, that is the strongest current.'],
      ['Turning and aberrations',
       'The magnetic field bends the electrons not only towards the axis but also sideways: the ' +
       'image turns, and the stronger the lens, the more. Far from the centre it is strongly ' +
       'distorted; such aberrations are typical of magnetic lenses.'],
      ['The field',
       '"current loop" is the field of a single wire loop, "bell-shaped field" Glaser\'s bell-shaped ' +
       'field, roughly that of a lens with pole pieces, with the same ampere-turns.'],
      ['The energy spread',
       'The electrons of a beam are never all equally fast. With an energy spread the view shows ' +
       'each colour channel at its own energy: red the slower electrons, which the lens bends more, ' +
       'green the middle ones, blue the faster ones. The coloured fringes are the lens\'s ' +
       'chromatic aberration.'],
      ['Smoothed',
       'Instead of single pixels the view shows the mean colour of the patch each point sees: ' +
       'free of the moiré of fine patterns.'],
    ],
  },
};

function FillDialog(dialog, texts) {
  const heading = document.createElement('h2');
  heading.textContent = texts.title;
  dialog.replaceChildren(heading);
  for (const [title, text] of texts.sections) {
    const sectionTitle = document.createElement('h3');
    sectionTitle.textContent = title;
    const paragraph = document.createElement('p');
    paragraph.textContent = text;
    dialog.append(sectionTitle, paragraph);
  }
  const form = document.createElement('form');
  form.method = 'dialog';
  const close = document.createElement('button');
  close.id = 'explanation-close';
  close.textContent = texts.close;
  form.append(close);
  dialog.append(form);
}

// Whether the browser says the explanation was shown here before; where it keeps nothing (a
// private window, storage refused), the explanation opens each time.
function ShownBefore() {
  try {
    return localStorage.getItem(kShownKey) === '1';
  } catch {
    return false;
  }
}

function RememberShown() {
  try {
    localStorage.setItem(kShownKey, '1');
  } catch {
    // Nothing kept: it opens again next time.
  }
}

// Wires the "?" button and opens the explanation on a first visit (never in an embedded view).
export function WireExplanation(language, {embedded}) {
  const texts = kTexts[language] ?? kTexts.de;
  const dialog = document.getElementById('explanation');
  const button = document.getElementById('explain');
  FillDialog(dialog, texts);
  button.textContent = '?';
  button.title = texts.button;
  button.setAttribute('aria-label', texts.button);
  dialog.setAttribute('aria-label', texts.title);
  button.addEventListener('click', () => dialog.showModal());
  if (embedded || ShownBefore()) return;
  dialog.showModal();
  RememberShown();
}
