<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AccessibleNames</name>
    <message>
        <source>Beispielbild 1</source>
        <translation>Sample picture 1</translation>
    </message>
    <message>
        <source>Beispielbild 2</source>
        <translation>Sample picture 2</translation>
    </message>
    <message>
        <source>Eigenes Bild</source>
        <translation>Own picture</translation>
    </message>
    <message>
        <source>Bild, auf das die Linse blickt</source>
        <translation>Picture the lens looks at</translation>
    </message>
    <message>
        <source>Ansicht durch die Linse</source>
        <translation>View through the lens</translation>
    </message>
    <message>
        <source>Ansicht durch die Linse, während sie berechnet wird</source>
        <translation>View through the lens while it is computed</translation>
    </message>
    <message>
        <source>Linse</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Der gelbe Kreis zeigt, wo die Linse steht</source>
        <translation>The yellow circle shows where the lens is</translation>
    </message>
    <message>
        <source>Copyright-Zeichen</source>
        <translation>Copyright sign</translation>
    </message>
    <message>
        <source>Millimeterpapier mit einem Wort</source>
        <translation>Graph paper with a word</translation>
    </message>
    <message>
        <source>Ein Foto</source>
        <translation>A photo</translation>
    </message>
    <message>
        <source>Ein Bild aus einer Datei</source>
        <translation>A picture from a file</translation>
    </message>
    <message>
        <source>Pfad des eigenen Bildes</source>
        <translation>Path of your own picture</translation>
    </message>
    <message>
        <source>Eine bmp-Datei von 600 x 600 Pixel</source>
        <translation>A bmp file of 600 x 600 pixels</translation>
    </message>
    <message>
        <source>Lädt das Bild, dessen Pfad im Feld steht</source>
        <translation>Loads the picture whose path is in the field</translation>
    </message>
    <message>
        <source>Hinweis zu eigenen Bildern</source>
        <translation>Note on your own pictures</translation>
    </message>
    <message>
        <source>Berechnet die Ansicht durch die Linse</source>
        <translation>Computes the view through the lens</translation>
    </message>
    <message>
        <source>Zeigt die Infoseite</source>
        <translation>Shows the info page</translation>
    </message>
    <message>
        <source>Beendet das Programm</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>Brennweite</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Die eingestellte Brennweite in relativen Einheiten</source>
        <translation>The focal length set, in relative units</translation>
    </message>
    <message>
        <source>Brennweite der Linse</source>
        <translation>Focal length of lens</translation>
    </message>
    <message>
        <source>Pfeile: Brennweite um eins kleiner oder größer</source>
        <translation>Arrows: focal length one less or one more</translation>
    </message>
    <message>
        <source>Infoseite</source>
        <translation>Info page</translation>
    </message>
    <message>
        <source>Erklärt, was das Programm zeigt</source>
        <translation>Explains what the program shows</translation>
    </message>
    <message>
        <source>Schließt die Infoseite</source>
        <translation>Closes the info page</translation>
    </message>
    <message>
        <source>Zeigt jede Änderung sofort in der Ansicht durch die Linse</source>
        <translation>Shows every change at once in the view through the lens</translation>
    </message>
    <message>
        <source>Brennweite in Zehnteln</source>
        <translation>Focal length in tenths</translation>
    </message>
    <message>
        <source>Nur in der Live-Ansicht</source>
        <translation>Only in live view</translation>
    </message>
    <message>
        <source>Speichert die Ansicht durch die Linse als Bild</source>
        <translation>Saves the view through the lens as a picture</translation>
    </message>
    <message>
        <source>Öffnet das Fenster Elektronenbahnen</source>
        <translation>Opens the Electron paths window</translation>
    </message>
    <message>
        <source>Linse bei %1, %2</source>
        <translation>Lens at %1, %2</translation>
    </message>
    <message>
        <source>. Ein Klick setzt die Linse; die Pfeiltasten verschieben sie um ein Pixel, mit Umschalt um zehn</source>
        <translation>. A click places the lens; the arrow keys move it by one pixel, with Shift by ten</translation>
    </message>
    <message>
        <source>Brennweite %1, %2</source>
        <translation>Focal length %1, %2</translation>
    </message>
    <message>
        <source>Zeigt die geglättete Ansicht des Linsenmodells, ohne Moiré</source>
        <translation>Shows the lens model&apos;s smoothed view, without moiré</translation>
    </message>
</context>
<context>
    <name>AnimationSaving</name>
    <message>
        <source>Animation speichern</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>Weiter…</source>
        <translation>Continue…</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Brennweite von:</source>
        <translation>Focal length from:</translation>
    </message>
    <message>
        <source>die Brennweite</source>
        <translation>the focal length</translation>
    </message>
    <message>
        <source>die Spannung bei fester Spule</source>
        <translation>the voltage at a fixed coil</translation>
    </message>
    <message>
        <source>der Strom durch die Spule</source>
        <translation>the current through the coil</translation>
    </message>
    <message>
        <source>die Linse entlang einer Linie</source>
        <translation>the lens along a line</translation>
    </message>
    <message>
        <source>Es läuft:</source>
        <translation>Running:</translation>
    </message>
    <message>
        <source>von:</source>
        <translation>from:</translation>
    </message>
    <message>
        <source>Linse von X, Y:</source>
        <translation>Lens from X, Y:</translation>
    </message>
    <message>
        <source>bis X, Y:</source>
        <translation>to X, Y:</translation>
    </message>
    <message>
        <source>magnetlinse-spannung-%1-bis-%2.gif</source>
        <extracomment>A file name: from voltage %1 to %2 (kV).</extracomment>
        <translation>magnetlinse-voltage-%1-to-%2.gif</translation>
    </message>
    <message>
        <source>magnetlinse-strom-%1-bis-%2.gif</source>
        <extracomment>A file name: from ampere-turns %1 to %2.</extracomment>
        <translation>magnetlinse-current-%1-to-%2.gif</translation>
    </message>
    <message>
        <source>magnetlinse-linse-%1-bis-%2.gif</source>
        <extracomment>A file name: the lens from %1 to %2 (X,Y).</extracomment>
        <translation>magnetlinse-lens-%1-to-%2.gif</translation>
    </message>
    <message>
        <source>Bild %1 der Animation läge außerhalb des Bereichs der Linse: die Spule trägt höchstens das Dreifache der Durchflutung der Brennweite 1</source>
        <translation>Frame %1 of the animation would lie outside the range of the lens: the coil carries at most three times the ampere-turns of focal length 1</translation>
    </message>
    <message>
        <source>bis:</source>
        <translation>to:</translation>
    </message>
    <message>
        <source>Anzahl der Bilder:</source>
        <translation>Number of frames:</translation>
    </message>
    <message>
        <source>Bilder pro Sekunde:</source>
        <translation>Frames per second:</translation>
    </message>
    <message>
        <source>Animation speichern…	Strg+Umschalt+S</source>
        <translation>Save animation…	Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Animation wird gespeichert…</source>
        <translation>Saving the animation…</translation>
    </message>
    <message>
        <source>Die Animation wird noch gespeichert. Soll sie fertig gespeichert werden, bevor das Fenster geschlossen wird, oder soll das Speichern abgebrochen werden? Beim Abbrechen bleibt keine Datei zurück.</source>
        <translation>The animation is still being saved. Should it be finished before the window closes, or should saving be cancelled? If it is cancelled, no file is left.</translation>
    </message>
    <message>
        <source>Fertig speichern</source>
        <translation>Finish saving</translation>
    </message>
    <message>
        <source>Speichern abbrechen</source>
        <translation>Cancel saving</translation>
    </message>
    <message>
        <source>magnetlinse-brennweite-%1-bis-%2.gif</source>
        <extracomment>A file name: from focal length %1 to %2.</extracomment>
        <translation>magnetlinse-focal-length-%1-to-%2.gif</translation>
    </message>
</context>
<context>
    <name>ControlTips</name>
    <message>
        <source>Ein Klick setzt die Linse auf diesen Punkt des Bildes. Die Pfeiltasten verschieben sie um ein Pixel, mit Umschalt um zehn.</source>
        <translation>A click puts the lens on this point of the picture. The arrow keys move it by one pixel, with Shift by ten.</translation>
    </message>
    <message>
        <source>Die Ansicht durch die Linse: was eine kleine Lochkamera hinter der Linse vom Bild sieht. Rechtsklick: speichern oder kopieren.</source>
        <translation>The view through the lens: what a small pinhole camera behind the lens sees of the picture. Right click: save or copy.</translation>
    </message>
    <message>
        <source>„Brennweite“ ist hier eine relative Stärke der Linse, keine Länge: 1 ist die stärkste Linse, 10 die schwächste.</source>
        <translation>“Focal length” is a relative strength of the lens here, not a length: 1 is the strongest lens, 10 the weakest.</translation>
    </message>
    <message>
        <source>Die Linse. Ein Klick ins Bild setzt sie an eine andere Stelle.</source>
        <translation>The lens. A click into the picture puts it elsewhere.</translation>
    </message>
    <message>
        <source>Millimeterpapier mit einem Wort als Bild</source>
        <translation>Graph paper with a word as the picture</translation>
    </message>
    <message>
        <source>Ein Foto als Bild</source>
        <translation>A photo as the picture</translation>
    </message>
    <message>
        <source>Ein eigenes Bild: Pfad eingeben und „Bild laden“ drücken, Strg+O drücken oder eine Bilddatei auf das Fenster ziehen</source>
        <translation>A picture of your own: type its path and press “Load picture”, press Ctrl+O, or drag a picture file onto the window</translation>
    </message>
    <message>
        <source>Der Pfad des eigenen Bildes; die Eingabetaste lädt es</source>
        <translation>The path of your own picture; Enter loads it</translation>
    </message>
    <message>
        <source>Lädt das Bild, dessen Pfad links steht</source>
        <translation>Loads the picture whose path stands on the left</translation>
    </message>
    <message>
        <source>Berechnet die Ansicht durch die Linse, wie Linse und Brennweite jetzt eingestellt sind</source>
        <translation>Computes the view through the lens as the lens and focal length are set now</translation>
    </message>
    <message>
        <source>Erklärt, was das Programm zeigt</source>
        <translation>Explains what the program shows</translation>
    </message>
    <message>
        <source>Beendet das Programm (Strg+Q)</source>
        <translation>Ends the program (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Schließt die Erklärung (Esc)</source>
        <translation>Closes the explanation (Esc)</translation>
    </message>
    <message>
        <source>Stellt die Brennweite ein: links die stärkere Linse, rechts die schwächere. Relative Einheiten, keine Länge.</source>
        <translation>Sets the focal length: left the stronger lens, right the weaker. Relative units, not a length.</translation>
    </message>
    <message>
        <source>Die Ansicht folgt jeder Änderung sofort, auch beim Ziehen der Linse, und der Schieber stellt die Brennweite in Zehnteln ein</source>
        <translation>The view follows every change at once, also while the lens is dragged, and the slider sets the focal length in tenths</translation>
    </message>
    <message>
        <source>Zeigt die Ansicht geglättet: aus dem Linsenmodell ohne Rundung auf ganze Pixel berechnet, ohne Treppen und Moiré</source>
        <translation>Shows the view smoothed: computed from the lens model without rounding to whole pixels, free of jagged edges and moiré</translation>
    </message>
    <message>
        <source>Die Brennweite in Zehnteln. Nur mit „Live-Ansicht“: ohne sie zeigt erst „Start“ eine Ansicht, aus der Linsentabelle mit ihren zehn ganzen Brennweiten, die die Pfeile einstellen.</source>
        <translation>The focal length in tenths. Only with “Live view”: without it, a view comes only with “Start”, from the lens table with its ten whole focal lengths, which the arrows set.</translation>
    </message>
    <message>
        <source>Speichert die Ansicht als Bild (Strg+S); eine Animation über die Brennweiten speichert Strg+Umschalt+S</source>
        <translation>Saves the view as a picture (Ctrl+S); Ctrl+Shift+S saves an animation over the focal lengths</translation>
    </message>
    <message>
        <source>Elektronenbahnen und Linsenkurven</source>
        <translation>Electron paths and lens curves</translation>
    </message>
    <message>
        <source>Was die Ansicht rechts zeigt, und ob sich die Einstellungen seitdem geändert haben</source>
        <translation>What the view on the right shows, and whether the settings have changed since</translation>
    </message>
</context>
<context>
    <name>EnergyControls</name>
    <message>
        <source>übertrieben; wirklich bei %1 kV: Glühkathode ~1–3 eV = %2–%3 %, Feldemission ~0,3 eV = %4 %</source>
        <translation>exaggerated; really at %1 kV: hot cathode ~1–3 eV = %2–%3 %, field emission ~0.3 eV = %4 %</translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Die Spannung, die die Elektronen beschleunigt: je höher, desto schneller und steifer sind sie</source>
        <translation>The voltage that accelerates the electrons: the higher, the faster and stiffer they are</translation>
    </message>
    <message>
        <source>Strom mal Windungszahl der Spule (Amperewindungen), den die Brennweite bei dieser Spannung braucht; einzugeben von 0 bis zum Dreifachen der Brennweite 1</source>
        <translation>Current times number of turns of the coil (ampere-turns) that the focal length needs at this voltage; to be typed from 0 to three times those of focal length 1</translation>
    </message>
    <message>
        <source>die Brennweite</source>
        <translation>the focal length</translation>
    </message>
    <message>
        <source>der Strom</source>
        <translation>the current</translation>
    </message>
    <message>
        <source>Was eine andere Spannung lässt: die Brennweite (der Strom folgt) oder den Strom derselben Spule (schnellere Elektronen sehen eine schwächere Linse)</source>
        <translation>What another voltage keeps: the focal length (the current follows) or the current of the same coil (faster electrons see a weaker lens)</translation>
    </message>
    <message>
        <source>Bei anderer Spannung bleibt</source>
        <translation>Another voltage keeps</translation>
    </message>
    <message>
        <source>Wie verschieden schnell die Elektronen sind: Rot zeigt die langsameren, Blau die schnelleren</source>
        <translation>How much the speeds of the electrons differ: red shows the slower ones, blue the faster ones</translation>
    </message>
    <message>
        <source>Der Blickradius, dessen Bahnen bei den drei Energien in ihren Farben gezeichnet werden; auch durch Zeigen auf die Linsenkurven zu wählen</source>
        <translation>The viewing radius whose paths are drawn at the three energies in their colours; can also be chosen by pointing at the lens curves</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Accelerating voltage</translation>
    </message>
    <message>
        <source>Durchflutung</source>
        <translation>Ampere-turns</translation>
    </message>
    <message>
        <source>Energiebreite ΔU/U</source>
        <translation>Energy spread ΔU/U</translation>
    </message>
    <message>
        <source>Bahnen bei Blickradius</source>
        <translation>Paths at viewing radius</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>BMP-Bild (*.bmp)</source>
        <translation>BMP picture (*.bmp)</translation>
    </message>
    <message>
        <source>JPEG-Bild (*.jpg *.jpeg)</source>
        <translation>JPEG picture (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Dateiname:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Dateityp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>Suchen in:</source>
        <translation>Look in:</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist schreibgeschützt. Soll sie trotzdem ersetzt werden?</source>
        <translation>The file &quot;%1&quot; is write-protected. Replace it anyway?</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; gibt es schon. Soll sie ersetzt werden?</source>
        <translation>The file &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ansicht speichern</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Bild öffnen</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>GIF-Animation (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>Animation speichern</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>Bilder (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
    <message>
        <source>Szene (*.magnetlinse)</source>
        <translation>Scene (*.magnetlinse)</translation>
    </message>
    <message>
        <source>Szene speichern</source>
        <translation>Save scene</translation>
    </message>
    <message>
        <source>Szene öffnen</source>
        <translation>Open scene</translation>
    </message>
</context>
<context>
    <name>LensChoice</name>
    <message>
        <source>Stromschleife</source>
        <translation>current loop</translation>
    </message>
    <message>
        <source>Glockenfeld</source>
        <translation>bell-shaped field</translation>
    </message>
    <message>
        <source>vorwärts</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>umgekehrt</source>
        <translation>reversed</translation>
    </message>
    <message>
        <source>Die „Brennweite“ 1 bis 10 des Programms ist eine Stärkeskala, keine Länge. Diese Linsen sind stark: Objektiv- und Projektivbrennweite unterscheiden sich sehr, und die Projektivbrennweite der Schleife wird bei den stärksten Linsen wieder länger.</source>
        <translation>The program&apos;s “focal length” 1 to 10 is a strength scale, not a length. These lenses are strong: the objective and projective focal lengths differ greatly, and the loop&apos;s projective focal length grows again for the strongest lenses.</translation>
    </message>
    <message>
        <source>Glockenfeld: Glasers Feld B0 / (1 + (z/a)²) mit der Halbwertsbreite a = Schleifenradius und derselben Durchflutung wie die Schleife</source>
        <translation>Bell-shaped field: Glaser&apos;s field B0 / (1 + (z/a)²) with the half-width a = loop radius and the same ampere-turns as the loop</translation>
    </message>
    <message>
        <source>Umgekehrter Strom: dieselbe Fokussierung, das Bild dreht sich andersherum</source>
        <translation>Reversed current: the same focusing, the image turns the other way</translation>
    </message>
    <message>
        <source>Der Radius a der Schleife: die Längen der Linse auch in Millimetern</source>
        <translation>The loop&apos;s radius a: the lens&apos;s lengths in millimetres too</translation>
    </message>
    <message>
        <source>Linsenfeld:</source>
        <translation>Lens field:</translation>
    </message>
    <message>
        <source>Stromrichtung:</source>
        <translation>Current direction:</translation>
    </message>
    <message>
        <source>Schleifenradius a</source>
        <translation>Loop radius a</translation>
    </message>
    <message>
        <source>%1 a = %2 mm</source>
        <translation>%1 a = %2 mm</translation>
    </message>
    <message>
        <source>Objektiv: Brennweite f_o = %1, Brennpunkt %2 hinter der Mitte.  Projektiv: Brennweite f_p = %3, Brennpunkt %4.  Öffnungsfehler Cs = %5, Farbfehler Cc = %6.  (Die „Brennweite“ %7 des Programms ist eine Stärkeskala, keine Länge.)</source>
        <translation>Objective: focal length f_o = %1, focal point %2 behind the centre.  Projective: focal length f_p = %3, focal point %4.  Spherical aberration Cs = %5, chromatic aberration Cc = %6.  (The program&apos;s “focal length” %7 is a strength scale, not a length.)</translation>
    </message>
</context>
<context>
    <name>LensCurvesView</name>
    <message>
        <source>Blickradius (Pixel)</source>
        <translation>Viewing radius (pixels)</translation>
    </message>
    <message>
        <source>Radial</source>
        <translation>Radial</translation>
    </message>
    <message>
        <source>Tangential</source>
        <translation>Tangential</translation>
    </message>
    <message>
        <source>Radial (Tabelle)</source>
        <translation>Radial (table)</translation>
    </message>
    <message>
        <source>Tangential (Tabelle)</source>
        <translation>Tangential (table)</translation>
    </message>
    <message>
        <source>Linsenkurven</source>
        <translation>Lens curves</translation>
    </message>
    <message>
        <source>Verschiebung (Pixel)</source>
        <translation>Displacement (pixels)</translation>
    </message>
    <message>
        <source>Drehung atan2(Tangential, Radial)</source>
        <translation>Rotation atan2(tangential, radial)</translation>
    </message>
    <message>
        <source>Bilddrehung</source>
        <translation>Rotation of the picture</translation>
    </message>
    <message>
        <source>Drehung (Grad)</source>
        <translation>Rotation (degrees)</translation>
    </message>
</context>
<context>
    <name>LensLegend</name>
    <message>
        <source>κ (Linsenstärke): wie stark das Feld die Elektronen ablenkt – mehr Strom oder langsamere Elektronen machen κ größer</source>
        <translation>κ (lens strength): how strongly the field deflects the electrons – more current or slower electrons make κ larger</translation>
    </message>
    <message>
        <source>Blickradius: wie weit ein Punkt der Ansicht von ihrer Mitte entfernt ist, in Pixeln</source>
        <translation>Viewing radius: how far a point of the view is from its centre, in pixels</translation>
    </message>
    <message>
        <source>Radial: wie weit der gesehene Punkt des Bildes von der Linsenmitte entfernt liegt, in Pixeln</source>
        <translation>Radial: how far the point of the picture that is seen lies from the lens centre, in pixels</translation>
    </message>
    <message>
        <source>Tangential: wie weit er quer dazu verschoben ist – daran sieht man, wie die Linse das Bild dreht</source>
        <translation>Tangential: how far it is shifted across that – this shows how the lens turns the picture</translation>
    </message>
</context>
<context>
    <name>PathsDrawing</name>
    <message>
        <source>Flachspule: Windungen zum Ring hin dichter</source>
        <translation>Flat winding: turns densest at the ring</translation>
    </message>
    <message>
        <source>Lochblende (Auge)</source>
        <translation>Pinhole (eye)</translation>
    </message>
    <message>
        <source>Bildebene</source>
        <translation>Image plane</translation>
    </message>
    <message>
        <source>Blickradius</source>
        <translation>Viewing radius</translation>
    </message>
    <message>
        <source>%1 Pixel</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>z entlang der Achse (Schleifenradien)</source>
        <translation>z along the axis (loop radii)</translation>
    </message>
    <message>
        <source>Seitenansicht: Bahnen von der Lochblende zur Bildebene</source>
        <translation>Side view: paths from the pinhole to the image plane</translation>
    </message>
    <message>
        <source>x nach rechts, y nach unten (Pixel im Bild)</source>
        <translation>x to the right, y downwards (pixels of the picture)</translation>
    </message>
    <message>
        <source>Blick vom Auge entlang der Achse</source>
        <translation>Looking from the eye along the axis</translation>
    </message>
    <message>
        <source>Energie</source>
        <translation>Energy</translation>
    </message>
    <message>
        <source>Zwischenbild</source>
        <translation>intermediate image</translation>
    </message>
</context>
<context>
    <name>PathsWindow</name>
    <message>
        <source>Elektronenbahnen</source>
        <translation>Electron paths</translation>
    </message>
    <message>
        <source>Bild speichern…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Brennweite %1 (relative Einheiten)</source>
        <translation>Focal length %1 (relative units)</translation>
    </message>
    <message>
        <source>%1     Linsenstärke κ = %2     Bilddrehung bei 100 Pixel: %3 Grad     bei 400 Pixel: %4 Grad</source>
        <translation>%1     Lens strength κ = %2     Image rotation at 100 pixels: %3 degrees     at 400 pixels: %4 degrees</translation>
    </message>
    <message>
        <source>elektronenbahnen-brennweite-%1.png</source>
        <extracomment>A file name: %1 is the focal length.</extracomment>
        <translation>electron-paths-focal-length-%1.png</translation>
    </message>
</context>
<context>
    <name>PictureOpening</name>
    <message>
        <source>Bitte nur eine Datei auf das Fenster ziehen: es kann nur ein Bild auf einmal geladen werden</source>
        <translation>Please drag only one file onto the window: only one picture can be loaded at a time</translation>
    </message>
</context>
<context>
    <name>ResultView</name>
    <message>
        <source>Die Linsentabelle konnte beim Start nicht geladen werden. Ohne sie kann keine Ansicht durch die Linse berechnet werden</source>
        <translation>The lens table could not be loaded at start. Without it no view through the lens can be computed</translation>
    </message>
</context>
<context>
    <name>SceneComparison</name>
    <message>
        <source>Beispielbild 1</source>
        <translation>Sample picture 1</translation>
    </message>
    <message>
        <source>Beispielbild 2</source>
        <translation>Sample picture 2</translation>
    </message>
    <message>
        <source>%1 Amperewindungen</source>
        <translation>%1 ampere-turns</translation>
    </message>
    <message>
        <source>Brennweite %1</source>
        <translation>focal length %1</translation>
    </message>
    <message>
        <source>Linse bei %1, %2</source>
        <translation>lens at %1, %2</translation>
    </message>
    <message>
        <source>gleiche Szene</source>
        <translation>same scene</translation>
    </message>
    <message>
        <source>Vergleich…	Strg+Umschalt+V</source>
        <translation>Compare…	Ctrl+Shift+V</translation>
    </message>
    <message>
        <source>Vergleich</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Bild speichern…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Beide Ansichten mit ihren Beschriftungen als ein Bild speichern</source>
        <translation>Save both views under their labels as one picture</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Szene links</source>
        <translation>Scene on the left</translation>
    </message>
    <message>
        <source>Szene rechts</source>
        <translation>Scene on the right</translation>
    </message>
    <message>
        <source>Die Szene wie in der Adresse der Browserseite, z. B. focal=3&amp;field=bell. Eingabetaste: zeigen</source>
        <translation>The scene as in the browser page's address, e.g. focal=3&amp;field=bell. Enter: show it</translation>
    </message>
    <message>
        <source>Szene des Fensters</source>
        <translation>Window's scene</translation>
    </message>
    <message>
        <source>Die Szene, wie die Linse im Hauptfenster eingestellt ist</source>
        <translation>The scene as the lens is set in the main window</translation>
    </message>
    <message>
        <source>Ansicht links</source>
        <translation>View on the left</translation>
    </message>
    <message>
        <source>Ansicht rechts</source>
        <translation>View on the right</translation>
    </message>
    <message>
        <source>Das Bild „%1“ ist im Fenster nicht geöffnet</source>
        <translation>The picture “%1” is not open in the window</translation>
    </message>
    <message>
        <source>magnetlinse-vergleich.png</source>
        <translation>magnetlinse-comparison.png</translation>
    </message>
</context>
<context>
    <name>SceneSharing</name>
    <message>
        <source>Szene öffnen…	Strg+Umschalt+O</source>
        <translation>Open scene…	Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Szene speichern…	Strg+Alt+S</source>
        <translation>Save scene…	Ctrl+Alt+S</translation>
    </message>
    <message>
        <source>Link zur Szene kopieren	Strg+Umschalt+L</source>
        <translation>Copy link to scene	Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>Adresse der Browserseite…</source>
        <translation>Address of the browser page…</translation>
    </message>
    <message>
        <source>szene.magnetlinse</source>
        <extracomment>A file name.</extracomment>
        <translation>scene.magnetlinse</translation>
    </message>
    <message>
        <source>Adresse der Browserseite</source>
        <translation>Address of the browser page</translation>
    </message>
    <message>
        <source>Die Adresse der Browserseite, zu der die Links führen (leer: index.html):</source>
        <translation>The address of the browser page the links lead to (empty: index.html):</translation>
    </message>
</context>
<context>
    <name>SecondLensControls</name>
    <message>
        <source>Zweite Linse (Projektiv) hinter der ersten, zur Lochblende hin</source>
        <translation>Second lens (projector) behind the first, towards the pinhole</translation>
    </message>
    <message>
        <source>Zwei Linsen wie in der Säule eines Elektronenmikroskops: ihre Felder addieren sich; ihre Drehungen addieren sich bei gleicher Stromrichtung und heben sich bei entgegengesetzter auf</source>
        <translation>Two lenses as in an electron microscope's column: their fields add; their rotations add with the currents running the same way and cancel with them running against each other</translation>
    </message>
    <message>
        <source>Stromschleife</source>
        <translation>current loop</translation>
    </message>
    <message>
        <source>Glockenfeld</source>
        <translation>bell-shaped field</translation>
    </message>
    <message>
        <source>Die Stärke der zweiten Linse auf der Brennweitenskala ihres Feldes</source>
        <translation>The second lens's strength on the focal-length scale of its field</translation>
    </message>
    <message>
        <source>vorwärts</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>umgekehrt</source>
        <translation>reversed</translation>
    </message>
    <message>
        <source>Gegen den Strom der ersten Linse: die Drehungen heben sich auf</source>
        <translation>Against the first lens's current: the rotations cancel</translation>
    </message>
    <message>
        <source>Der Abstand der zweiten Linse von der ersten in Schleifenradien</source>
        <translation>The second lens's distance from the first in loop radii</translation>
    </message>
    <message>
        <source>Feld:</source>
        <translation>Field:</translation>
    </message>
    <message>
        <source>Brennweite:</source>
        <translation>Focal length:</translation>
    </message>
    <message>
        <source>Strom:</source>
        <translation>Current:</translation>
    </message>
    <message>
        <source>Abstand:</source>
        <translation>Distance:</translation>
    </message>
</context>
<context>
    <name>SourcePanel</name>
    <message>
        <source>Eingepasst: %1 → 600 x 600</source>
        <translation>Fitted: %1 → 600 x 600</translation>
    </message>
    <message>
        <source>Das Bild hatte %1 Pixel. Es wurde unverzerrt auf 600 x 600 Pixel gebracht und mittig auf Weiß gesetzt.</source>
        <translation>The picture had %1 pixels. It was scaled without distortion to 600 x 600 pixels and centred on white.</translation>
    </message>
</context>
<context>
    <name>StrengthText</name>
    <message>
        <source>außerhalb der Skala: stärker als Brennweite 1</source>
        <translation>off the scale: stronger than focal length 1</translation>
    </message>
    <message>
        <source>außerhalb der Skala: schwächer als Brennweite 10</source>
        <translation>off the scale: weaker than focal length 10</translation>
    </message>
</context>
<context>
    <name>StartSceneReset</name>
    <message>
        <source>Glockenfeld</source>
        <translation>bell-shaped field</translation>
    </message>
    <message>
        <source>Stromschleife</source>
        <translation>current loop</translation>
    </message>
    <message>
        <source>Energiebreite %1 %</source>
        <translation>energy spread %1 %</translation>
    </message>
    <message>
        <source>geglättet</source>
        <translation>smoothed</translation>
    </message>
    <message>
        <source>nicht geglättet</source>
        <translation>not smoothed</translation>
    </message>
    <message>
        <source>%1 kV</source>
        <translation>%1 kV</translation>
    </message>
    <message>
        <source>Strom umgekehrt</source>
        <translation>current reversed</translation>
    </message>
    <message>
        <source>Strom vorwärts</source>
        <translation>current forward</translation>
    </message>
    <message>
        <source>Zurücksetzen</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Feld, Energiebreite, Glättung, Spannung und Strom wie beim Start</source>
        <translation>Field, energy spread, smoothing, voltage and current as at the start</translation>
    </message>
    <message>
        <source>zweite Linse</source>
        <translation>second lens</translation>
    </message>
    <message>
        <source>ohne zweite Linse</source>
        <translation>without a second lens</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Die Magnetlinse-Autoren, 2026</source>
        <translation>The Magnetlinse authors, 2026</translation>
    </message>
    <message>
        <source>Beispielbild 1</source>
        <translation>Sample picture 1</translation>
    </message>
    <message>
        <source>Beispielbild 2</source>
        <translation>Sample picture 2</translation>
    </message>
    <message>
        <source>Eigenes Bild laden</source>
        <translation>Load own picture</translation>
    </message>
    <message>
        <source>Bild laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Achtung:
Bevor ein Bild geladen wird, sollten Sie es mit einem 
Grafikprogramm so bearbeiten, dass es eine Größe 
von 600 x 600 Pixel hat und ein bmp-Typ ist.</source>
        <translation>Note:
Before you load a picture, use a graphics 
program to make it 600 x 600 pixels 
in size and of the bmp type.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>Brennweite der Linse</source>
        <translation>Focal length of lens</translation>
    </message>
    <message>
        <source>( relative Einheiten)</source>
        <translation>(relative units)</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Live-Ansicht</source>
        <translation>Live view</translation>
    </message>
    <message>
        <source>Speichern…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Bahnen…</source>
        <translation>Paths…</translation>
    </message>
    <message>
        <source>:/window/info.jpg</source>
        <extracomment>The info page in the language of the interface.</extracomment>
        <translation>:/window/info_en.jpg</translation>
    </message>
    <message>
        <source>Geglättet</source>
        <translation>Smoothed</translation>
    </message>
</context>
<context>
    <name>ViewSharing</name>
    <message>
        <source>Ansicht durch die Linse als Bild speichern (Strg+S)</source>
        <translation>Save the view through the lens as a picture (Ctrl+S)</translation>
    </message>
    <message>
        <source>Ansicht speichern…	Strg+S</source>
        <translation>Save view…	Ctrl+S</translation>
    </message>
    <message>
        <source>Ansicht kopieren	Strg+C</source>
        <translation>Copy view	Ctrl+C</translation>
    </message>
    <message>
        <source>Ansicht durch die Linse. Rechtsklick: speichern (Strg+S) oder kopieren (Strg+C)</source>
        <translation>View through the lens. Right-click: save (Ctrl+S) or copy (Ctrl+C)</translation>
    </message>
    <message>
        <source>magnetlinse-brennweite-%1.%2</source>
        <extracomment>A file name: %1 is the focal length, %2 the file type.</extracomment>
        <translation>magnetlinse-focal-length-%1.%2</translation>
    </message>
</context>
<context>
    <name>ViewStatus</name>
    <message>
        <source>Ansicht: Brennweite %1 bei (%2, %3)</source>
        <translation>View: focal length %1 at (%2, %3)</translation>
    </message>
    <message>
        <source>Ansicht: %1 (%2) bei (%3, %4)</source>
        <translation>View: %1 (%2) at (%3, %4)</translation>
    </message>
    <message>
        <source> – veraltet: „Start“ zeigt die neuen Einstellungen</source>
        <translation> – out of date: “Start” shows the new settings</translation>
    </message>
    <message>
        <source>Anders als beim Start: %1</source>
        <translation>Unlike at the start: %1</translation>
    </message>
</context>
<context>
    <name>base</name>
    <message>
        <source>Datei &quot;%1&quot; kann nicht erstellt werden. %2</source>
        <translation>File &quot;%1&quot; cannot be created. %2</translation>
    </message>
    <message>
        <source>Datei &quot;%1&quot; kann nicht geschrieben werden. %2</source>
        <translation>File &quot;%1&quot; cannot be written. %2</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Ungültiger Dateiname</source>
        <translation>Invalid file name</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Versuch hinter dem Dateiende zu lesen</source>
        <translation>Attempt to read beyond the end of the file</translation>
    </message>
    <message>
        <source>Zu wenig Speicherplatz</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>Ungültige numerische Eingabe</source>
        <translation>Invalid numeric input</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>Der Name bezeichnet keine gewöhnliche Datei</source>
        <translation>The name is not that of a regular file</translation>
    </message>
    <message>
        <source>Die symbolischen Verknüpfungen des Namens bilden eine Schleife</source>
        <translation>The symbolic links of the name form a loop</translation>
    </message>
    <message>
        <source>Die Datei wird zu groß</source>
        <translation>The file is getting too large</translation>
    </message>
    <message>
        <source>Das System kann die angegebene Datei nicht finden</source>
        <translation>The system cannot find the file given</translation>
    </message>
    <message>
        <source>Das System kann den angegebenen Pfad nicht finden</source>
        <translation>The system cannot find the path given</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation>The disk is write-protected</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden</source>
        <translation>There is not enough space on the disk</translation>
    </message>
    <message>
        <source>Das System kann die Datei nicht öffnen, zu viele Dateien sind geöffnet</source>
        <translation>The system cannot open the file, too many files are open</translation>
    </message>
    <message>
        <source>Die Syntax für den Dateinamen, Verzeichnisnamen oder die Datenträgerbezeichnung ist falsch</source>
        <translation>The file name, folder name or volume label syntax is incorrect</translation>
    </message>
    <message>
        <source>Die Datei ist eine symbolische Verknüpfung</source>
        <translation>The file is a symbolic link</translation>
    </message>
    <message>
        <source>Der Name bezeichnet einen Ordner</source>
        <translation>The name is that of a folder</translation>
    </message>
    <message>
        <source>Der Prozess kann nicht auf die Datei zugreifen, da sie von einem anderen Prozess verwendet wird</source>
        <translation>The process cannot access the file because it is being used by another process</translation>
    </message>
    <message>
        <source>Fehler beim Lesen oder Schreiben auf dem Datenträger</source>
        <translation>Error reading from or writing to the disk</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>Stream-Schreibfehler</source>
        <translation>Stream write error</translation>
    </message>
    <message>
        <source>Der Name ist zu lang</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>Der Name führt über zu viele symbolische Verknüpfungen oder über eine Schleife von ihnen</source>
        <translation>The name leads through too many symbolic links or through a loop of them</translation>
    </message>
    <message>
        <source>Eigentümer und Gruppe von &quot;%1&quot; sind nicht erhalten</source>
        <translation>The owner and group of &quot;%1&quot; are not kept</translation>
    </message>
    <message>
        <source>Die erweiterten Attribute von &quot;%1&quot; sind nicht alle erhalten</source>
        <translation>Not all extended attributes of &quot;%1&quot; are kept</translation>
    </message>
    <message>
        <source>Die Zugriffskontrollliste (ACL) von &quot;%1&quot; ist nicht erhalten; niemand hat mehr Zugriff als vorher</source>
        <translation>The access control list (ACL) of &quot;%1&quot; is not kept; no one has more access than before</translation>
    </message>
    <message>
        <source>Die Sonderrechte von &quot;%1&quot; (Set-User-ID, Set-Group-ID, Fähigkeiten) sind nicht erhalten</source>
        <translation>The special rights of &quot;%1&quot; (set-user-ID, set-group-ID, capabilities) are not kept</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>--lens: die Linsenmitte ist X,Y in ganzen Zahlen (wie 300,300), nicht &quot;%1&quot;</source>
        <translation>--lens: the lens centre is X,Y in whole numbers (such as 300,300), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--focal: die Brennweite ist eine Zahl von 1 bis 10 (wie 3, 3,7 oder 3.7), nicht &quot;%1&quot;</source>
        <translation>--focal: the focal length is a number from 1 to 10 (such as 3, 3.7 or 3,7), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--out: %1</source>
        <translation>--out: %1</translation>
    </message>
    <message>
        <source>das Quellbild: eine Datei .bmp (zum Ansehen auch .ico, .wmf, .emf, .jpg, .jpeg), oder sample1, sample2 für die mitgelieferten Bilder</source>
        <translation>the source picture: a .bmp file (to look at also .ico, .wmf, .emf, .jpg, .jpeg), or sample1, sample2 for the pictures that come with the program</translation>
    </message>
    <message>
        <source>die Linsenmitte in Pixeln des Quellbilds, etwa 300,300</source>
        <translation>the lens centre in pixels of the source picture, such as 300,300</translation>
    </message>
    <message>
        <source>die Brennweite von 1 bis 10, auch mit Nachkommastellen (3,7 oder 3.7)</source>
        <translation>the focal length from 1 to 10, decimals allowed (3.7 or 3,7)</translation>
    </message>
    <message>
        <source>eine Linsentabelle von 34000 Bytes statt der mitgelieferten</source>
        <translation>a lens table of 34000 bytes instead of the one that comes with the program</translation>
    </message>
    <message>
        <source>die glatte Ansicht des Linsenmodells statt der Pixel der Tabelle (nicht mit --table)</source>
        <translation>the lens model&apos;s smooth view instead of the table&apos;s pixels (not with --table)</translation>
    </message>
    <message>
        <source>die Meldungen der Bildbibliotheken auf der Standardfehlerausgabe zeigen</source>
        <translation>show the picture libraries&apos; messages on standard error</translation>
    </message>
    <message>
        <source>die Sprache der Meldungen, Deutsch oder Englisch, statt der des Gebietsschemas</source>
        <translation>the language of the messages, German or English, instead of the locale&apos;s</translation>
    </message>
    <message>
        <source>diese Hilfe zeigen</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>Die Option %1 fehlt</source>
        <translation>The option %1 is missing</translation>
    </message>
    <message>
        <source>--smooth und --table gehen nicht zusammen: die glatte Ansicht kommt allein aus dem Linsenmodell</source>
        <translation>--smooth and --table do not go together: the smooth view comes from the lens model alone</translation>
    </message>
    <message>
        <source>Unbekannte Option %1</source>
        <translation>Unknown option %1</translation>
    </message>
    <message>
        <source>Unerwartetes Argument &quot;%1&quot;</source>
        <translation>Unexpected argument &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Die Option %1 ist mehrfach angegeben</source>
        <translation>The option %1 is given more than once</translation>
    </message>
    <message>
        <source>Der Option %1 fehlt ihr Wert %2</source>
        <translation>The option %1 lacks its value %2</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>--voltage: die Beschleunigungsspannung in kV reicht von %1 bis %2, nicht &quot;%3&quot;</source>
        <translation>--voltage: the accelerating voltage in kV goes from %1 to %2, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--energy-spread: die Energiebreite in Prozent reicht von %1 bis %2, nicht &quot;%3&quot;</source>
        <translation>--energy-spread: the energy spread in percent goes from %1 to %2, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>--ampere-turns: die Durchflutung in Amperewindungen muss eine Zahl sein, nicht &quot;%1&quot;</source>
        <translation>--ampere-turns: the ampere-turns must be a number, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--ampere-turns: %1 A liegt außerhalb des Bereichs der Linse, bei %2 kV von 0 A bis %3 A (dreimal die Durchflutung der Brennweite 1)</source>
        <translation>--ampere-turns: %1 A lies outside the range of the lens, at %2 kV from 0 A to %3 A (three times the ampere-turns of focal length 1)</translation>
    </message>
    <message>
        <source>die Beschleunigungsspannung der Elektronen in kV, 0,1 bis 300 (ohne sie 10)</source>
        <translation>the accelerating voltage of the electrons in kV, 0.1 to 300 (10 without it)</translation>
    </message>
    <message>
        <source>die Energiebreite ΔU/U in Prozent, 0 bis 10: jeder Farbkanal bei seiner eigenen Energie</source>
        <translation>the energy spread ΔU/U in percent, 0 to 10: each colour channel at its own energy</translation>
    </message>
    <message>
        <source>nichts zeichnen, sondern die Linse als JSON ausgeben; braucht kein --source, --lens, --out</source>
        <translation>draw nothing, print the lens as JSON instead; needs no --source, --lens, --out</translation>
    </message>
    <message>
        <source>nichts zeichnen, sondern die Elektronenbahnen, Linsenkurven und Kenngrößen der Linse als JSON ausgeben, wie das Fenster „Elektronenbahnen“ sie zeigt; braucht kein --source, --lens, --out</source>
        <translation>draw nothing, print the electron paths, lens curves and figures of the lens as JSON instead, as the “Electron paths” window shows them; needs no --source, --lens, --out</translation>
    </message>
    <message>
        <source>--focal und --ampere-turns schließen einander aus</source>
        <translation>--focal and --ampere-turns exclude each other</translation>
    </message>
    <message>
        <source>--sweep: der Lauf ist VON:BIS:BILDER, zwei Brennweiten von 1 bis 10 und 2 bis 1000 Bilder (wie 10:1:60 oder 2,5:3,7:40), nicht &quot;%1&quot;</source>
        <translation>--sweep: the sweep is FROM:TO:FRAMES, two focal lengths from 1 to 10 and 2 to 1000 frames (such as 10:1:60 or 2.5:3.7:40), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--fps: die Bilder pro Sekunde sind eine ganze Zahl von 1 bis 50, nicht &quot;%1&quot;</source>
        <translation>--fps: the frames per second are a whole number from 1 to 50, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>statt --focal: eine GIF-Animation von FRAMES Bildern (2 bis 1000), die Brennweite läuft von FROM bis TO; voltage=FROM:TO:FRAMES die Spannung in kV bei fester Spule (mit --focal oder --ampere-turns), current=FROM:TO:FRAMES der Strom der Spule in Amperewindungen, durch null die Drehung umgekehrt, lens=X,Y:X,Y:FRAMES die Linsenmitte entlang einer Linie (mit --focal oder --ampere-turns)</source>
        <translation>instead of --focal: a GIF animation of FRAMES frames (2 to 1000), the focal length running from FROM to TO; voltage=FROM:TO:FRAMES the voltage in kV at a fixed coil (with --focal or --ampere-turns), current=FROM:TO:FRAMES the coil's current in ampere-turns, through zero the turning reversed, lens=X,Y:X,Y:FRAMES the lens centre along a line (with --focal or --ampere-turns)</translation>
    </message>
    <message>
        <source>--sweep: der Lauf ist voltage=VON:BIS:BILDER (kV, 0,1 bis 300), current=VON:BIS:BILDER (Amperewindungen, negativ umgekehrt) oder lens=X,Y:X,Y:BILDER (Linsenmitten von 0 bis 600), mit 2 bis 1000 Bildern, nicht &quot;%1&quot;</source>
        <translation>--sweep: the run is voltage=FROM:TO:FRAMES (kV, 0.1 to 300), current=FROM:TO:FRAMES (ampere-turns, negative reversed) or lens=X,Y:X,Y:FRAMES (lens centres from 0 to 600), with 2 to 1000 frames, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--sweep current=… gibt die Durchflutung selbst: ohne --focal und --ampere-turns</source>
        <translation>--sweep current=… gives the ampere-turns itself: without --focal and --ampere-turns</translation>
    </message>
    <message>
        <source>Die Option --focal oder --ampere-turns fehlt</source>
        <translation>The option --focal or --ampere-turns is missing</translation>
    </message>
    <message>
        <source>--sweep: Bild %1 liegt außerhalb des Bereichs der Linse, bei %2 kV von 0 A bis %3 A</source>
        <translation>--sweep: frame %1 lies outside the range of the lens, at %2 kV from 0 A to %3 A</translation>
    </message>
    <message>
        <source>mit --sweep: Bilder pro Sekunde, 1 bis 50 (sonst 10)</source>
        <translation>with --sweep: frames per second, 1 to 50 (otherwise 10)</translation>
    </message>
    <message>
        <source>die Datei der Ansicht; die Endung bestimmt die Art: .png, .bmp, .jpg oder .jpeg, mit --sweep .gif</source>
        <translation>the file of the view; its extension sets the kind: .png, .bmp, .jpg or .jpeg, with --sweep .gif</translation>
    </message>
    <message>
        <source>Schreibt eine Ansicht durch die magnetische Linse, mit --sweep eine Animation.</source>
        <translation>Writes one view through the magnetic lens, with --sweep an animation.</translation>
    </message>
    <message>
        <source>Die Option --focal fehlt</source>
        <translation>The option --focal is missing</translation>
    </message>
    <message>
        <source>Die Option --focal oder --sweep fehlt</source>
        <translation>The option --focal or --sweep is missing</translation>
    </message>
    <message>
        <source>--sweep geht nicht zusammen mit --focal oder --ampere-turns: eine Brennweite oder ein Lauf von Brennweiten</source>
        <translation>--sweep does not go together with --focal or --ampere-turns: one focal length or a sweep of focal lengths</translation>
    </message>
    <message>
        <source>--sweep und --print-lens gehen nicht zusammen</source>
        <translation>--sweep and --print-lens do not go together</translation>
    </message>
    <message>
        <source>--sweep und --print-paths gehen nicht zusammen</source>
        <translation>--sweep and --print-paths do not go together</translation>
    </message>
    <message>
        <source>--fps gilt nur mit --sweep</source>
        <translation>--fps applies only with --sweep</translation>
    </message>
    <message>
        <source>--out: eine Animation (--sweep) wird als .gif geschrieben</source>
        <translation>--out: an animation (--sweep) is written as .gif</translation>
    </message>
    <message>
        <source>--out: eine .gif-Datei wird nur mit --sweep geschrieben</source>
        <translation>--out: a .gif file is written only with --sweep</translation>
    </message>
    <message>
        <source>das Quellbild wie Strg+O im Fenster: jedes Bild (PNG, JPEG, GIF, WebP, TIFF, ...), auf 600 x 600 eingepasst</source>
        <translation>the source picture as Ctrl+O opens it in the window: any picture (PNG, JPEG, GIF, WebP, TIFF, ...), fitted into 600 x 600</translation>
    </message>
    <message>
        <source>--lens: die Linsenmitte liegt auf dem Bild, X und Y von 0 bis 600, nicht &quot;%1&quot;</source>
        <translation>--lens: the lens centre lies on the picture, X and Y from 0 to 600, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--field: das Linsenfeld ist loop (die Stromschleife) oder bell (Glasers Glockenfeld), nicht &quot;%1&quot;</source>
        <translation>--field: the lens field is loop (the current loop) or bell (Glaser&apos;s bell-shaped field), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--loop-radius: der Schleifenradius in mm reicht von %1 bis %2, nicht &quot;%3&quot;</source>
        <translation>--loop-radius: the loop radius in mm ranges from %1 to %2, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>statt --focal: die Durchflutung der Spule in Amperewindungen, von 0 bis zum Dreifachen der Durchflutung der Brennweite 1 bei der Spannung, auch schwächere und stärkere Linsen als die der Brennweiten 10 bis 1; negativ für den umgekehrten Strom, der das Bild andersherum dreht</source>
        <translation>instead of --focal: the ampere-turns of the coil, from 0 to three times the ampere-turns of focal length 1 at the voltage, weaker and stronger lenses than those of the focal lengths 10 to 1 too; negative for the reversed current, which turns the image the other way</translation>
    </message>
    <message>
        <source>das Linsenfeld: loop, die Stromschleife (ohne die Option), oder bell, Glasers Glockenfeld gleicher Halbwertsbreite und Durchflutung</source>
        <translation>the lens field: loop, the current loop (without the option), or bell, Glaser&apos;s bell-shaped field of the same half-width and ampere-turns</translation>
    </message>
    <message>
        <source>mit --print-lens oder --print-paths: der Schleifenradius in mm; die Längen der Linse stehen dann auch in mm da</source>
        <translation>with --print-lens or --print-paths: the loop radius in mm; the lens&apos;s lengths are then also given in mm</translation>
    </message>
    <message>
        <source>--table gilt nur für die Stromschleife: die Zeilen des Glockenfelds werden berechnet</source>
        <translation>--table applies to the current loop only: the bell-shaped field&apos;s rows are computed</translation>
    </message>
    <message>
        <source>--loop-radius gilt nur mit --print-lens oder --print-paths</source>
        <translation>--loop-radius applies only with --print-lens or --print-paths</translation>
    </message>
    <message>
        <source>--print-lens und --print-paths gehen nicht zusammen</source>
        <translation>--print-lens and --print-paths do not go together</translation>
    </message>
    <message>
        <source>--print-paths gibt die Bahnen einer Linse aus: nicht mit --second-lens</source>
        <translation>--print-paths prints the paths of one lens: not with --second-lens</translation>
    </message>
    <message>
        <source>Aufruf:</source>
        <translation>usage:</translation>
    </message>
    <message>
        <source>Die Tabellendatei &quot;%1&quot; ist keine gewöhnliche Datei</source>
        <translation>The table file &quot;%1&quot; is not a regular file</translation>
    </message>
    <message>
        <source>Die Tabellendatei &quot;%1&quot; kann nicht gelesen werden. %2</source>
        <translation>The table file &quot;%1&quot; cannot be read. %2</translation>
    </message>
    <message>
        <source>Die Tabellendatei &quot;%1&quot; ist kürzer als 34000 Bytes</source>
        <translation>The table file &quot;%1&quot; is shorter than 34000 bytes</translation>
    </message>
    <message>
        <source>Die Tabellendatei &quot;%1&quot; ist länger als 34000 Bytes</source>
        <translation>The table file &quot;%1&quot; is longer than 34000 bytes</translation>
    </message>
    <message>
        <source>Die Quelle &quot;%1&quot; ist keine bmp-Datei: mit --fit wird jedes Bild (PNG, JPEG, GIF, ...) gelesen und in 600 x 600 eingepasst</source>
        <translation>The source &quot;%1&quot; is no .bmp file: with --fit any picture (PNG, JPEG, GIF, ...) is read and fitted into 600 x 600</translation>
    </message>
    <message>
        <source>--second-lens: die zweite Linse ist FELD:F:ABSTAND[:reversed], FELD loop oder bell, F die Brennweite von 1 bis 10 oder ni=AMPEREWINDUNGEN, ABSTAND in Schleifenradien von 0,5 bis 20 (wie loop:10:8 oder bell:ni=1500:5:reversed), nicht &quot;%1&quot;</source>
        <translation>--second-lens: the second lens is FIELD:F:DISTANCE[:reversed], FIELD loop or bell, F the focal length from 1 to 10 or ni=AMPERE_TURNS, DISTANCE in loop radii from 0.5 to 20 (such as loop:10:8 or bell:ni=1500:5:reversed), not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--second-lens: die Durchflutung in &quot;%1&quot; ergibt bei der Spannung keine Brennweite von 1 bis 10</source>
        <translation>--second-lens: the ampere-turns in &quot;%1&quot; give no focal length from 1 to 10 at the voltage</translation>
    </message>
    <message>
        <source>--object-distance: der Gegenstand steht 0,1 bis 1000 Schleifenradien vor der ersten Linse, nicht &quot;%1&quot;</source>
        <translation>--object-distance: the object stands 0.1 to 1000 loop radii before the first lens, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--second-lens geht nicht zusammen mit --sweep: die zweite Linse behält ihre Stärke, während die erste läuft</source>
        <translation>--second-lens does not go with --sweep: the second lens keeps its strength while the first one runs</translation>
    </message>
    <message>
        <source>--second-lens geht nicht zusammen mit --table: die Zeilen der Säule aus zwei Linsen werden berechnet</source>
        <translation>--second-lens does not go with --table: the rows of the column of two lenses are computed</translation>
    </message>
    <message>
        <source>--object-distance gilt nur mit --second-lens und --print-lens</source>
        <translation>--object-distance applies only with --second-lens and --print-lens</translation>
    </message>
    <message>
        <source>eine zweite Linse im Abstand DISTANCE (Schleifenradien, 0,5 bis 20) hinter der ersten zur Lochblende hin: FIELD loop oder bell, F die Brennweite von 1 bis 10 oder ni=AMPEREWINDUNGEN, reversed für den umgekehrten Strom</source>
        <translation>a second lens DISTANCE loop radii (0.5 to 20) behind the first towards the pinhole: FIELD loop or bell, F the focal length from 1 to 10 or ni=AMPERE_TURNS, reversed for the reversed current</translation>
    </message>
    <message>
        <source>mit --second-lens und --print-lens: ein Gegenstand Z Schleifenradien vor der ersten Linse, und seine Bilder</source>
        <translation>with --second-lens and --print-lens: an object Z loop radii before the first lens, and its images</translation>
    </message>
    <message>
        <source>eine Szenendatei .magnetlinse: Quellbild, Linsenmitte, Stärke, Spannung, Energiebreite, Glättung, Feld und zweite Linse daraus; die Optionen daneben gelten vor ihr</source>
        <translation>a scene file .magnetlinse: source picture, lens centre, strength, voltage, energy spread, smoothing, field and second lens from it; the options beside it override it</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>%1 × %2 Pixel</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>Bitmap hat ungültige Farbmasken</source>
        <translation>Bitmap has invalid colour masks</translation>
    </message>
    <message>
        <source>Bitmap ist unvollständig: die Farbmasken fehlen</source>
        <translation>Bitmap is incomplete: the colour masks are missing</translation>
    </message>
    <message>
        <source>Bitmap mit %1 Bit pro Pixel wird nicht unterstützt</source>
        <translation>Bitmap with %1 bits per pixel is not supported</translation>
    </message>
    <message>
        <source>Bitmap-Kompression %1 wird nicht unterstützt</source>
        <translation>Bitmap compression %1 is not supported</translation>
    </message>
    <message>
        <source>Bitmap ist ungültig: Kompression %1 passt nicht zu %2 Bit pro Pixel</source>
        <translation>Bitmap is invalid: compression %1 does not go with %2 bits per pixel</translation>
    </message>
    <message>
        <source>Bitmap hat eine ungültige Größe (%1)</source>
        <translation>Bitmap has an invalid size (%1)</translation>
    </message>
    <message>
        <source>Bitmap ist zu groß (%1)</source>
        <translation>Bitmap is too large (%1)</translation>
    </message>
    <message>
        <source>Bitmap ist unvollständig: der Infoblock fehlt</source>
        <translation>Bitmap is incomplete: the info header is missing</translation>
    </message>
    <message>
        <source>Bitmap ist ungültig: unbekannter Infoblock (%1 Bytes)</source>
        <translation>Bitmap is invalid: unknown info header (%1 bytes)</translation>
    </message>
    <message>
        <source>Bitmap hat eine ungültige Farbtabelle (%1 Farben)</source>
        <translation>Bitmap has an invalid colour table (%1 colours)</translation>
    </message>
    <message>
        <source>Bitmap ist unvollständig: die Farbtabelle fehlt</source>
        <translation>Bitmap is incomplete: the colour table is missing</translation>
    </message>
    <message>
        <source>Bitmap ist beschädigt: ungültiger Beginn der Pixeldaten</source>
        <translation>Bitmap is damaged: invalid start of the pixel data</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher für die Bitmap</source>
        <translation>Not enough memory for the bitmap</translation>
    </message>
    <message>
        <source>Bitmap ist unvollständig: Pixeldaten fehlen</source>
        <translation>Bitmap is incomplete: pixel data are missing</translation>
    </message>
    <message>
        <source>Bitmap ist beschädigt: die komprimierten Pixeldaten brechen ab</source>
        <translation>Bitmap is damaged: the compressed pixel data break off</translation>
    </message>
    <message>
        <source>Stream-Lesefehler</source>
        <translation>Stream read error</translation>
    </message>
    <message>
        <source>Bitmap ist ungültig</source>
        <translation>Bitmap is invalid</translation>
    </message>
    <message>
        <source>Der Cache-Ordner ist unbekannt: weder XDG_CACHE_HOME noch HOME ist gesetzt</source>
        <translation>The cache folder is unknown: neither XDG_CACHE_HOME nor HOME is set</translation>
    </message>
    <message>
        <source>Der Ordner %1 kann nicht benutzt werden: %2</source>
        <translation>The folder %1 cannot be used: %2</translation>
    </message>
    <message>
        <source>Nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden</source>
        <translation>Only a picture file on this computer can be loaded as your own picture</translation>
    </message>
    <message>
        <source>Die Datei liegt auf einem anderen Rechner (%1): nur eine Bilddatei dieses Rechners kann als eigenes Bild geladen werden</source>
        <translation>The file is on another computer (%1): only a picture file on this computer can be loaded as your own picture</translation>
    </message>
    <message>
        <source>Der Dateiname enthält ein Nullzeichen; so kann keine Datei heißen</source>
        <translation>The file name holds a null character; no file can have such a name</translation>
    </message>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>--language: die Sprache ist de oder en, nicht &quot;%1&quot;</source>
        <translation>--language: the language is de or en, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Der Option %1 fehlt ihr Wert %2</source>
        <translation>The option %1 lacks its value %2</translation>
    </message>
    <message>
        <source>Metadatei ist beschädigt</source>
        <translation>Metafile is damaged</translation>
    </message>
    <message>
        <source>Die Metadatei ist zu aufwendig, um sie zu zeichnen</source>
        <translation>The metafile is too costly to draw</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher für die Metadatei</source>
        <translation>Not enough memory for the metafile</translation>
    </message>
    <message>
        <source>Metadatei hat eine ungültige Größe</source>
        <translation>Metafile has an invalid size</translation>
    </message>
    <message>
        <source>Metadatei ist zu groß (%1 × %2 Pixel)</source>
        <translation>Metafile is too large (%1 × %2 pixels)</translation>
    </message>
    <message>
        <source>Metadatei ist ungültig</source>
        <translation>Metafile is invalid</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden. %2</source>
        <translation>File %1 cannot be opened. %2</translation>
    </message>
    <message>
        <source>Datei %1 ist zu groß für ein Bild (mehr als %2 MB)</source>
        <translation>File %1 is too large for a picture (more than %2 MB)</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht gelesen werden. %2</source>
        <translation>File %1 cannot be read. %2</translation>
    </message>
    <message>
        <source>Unbekannte Bilddateierweiterung (.%1)</source>
        <translation>Unknown picture file extension (.%1)</translation>
    </message>
    <message>
        <source>Symbol ist ungültig</source>
        <translation>Icon is invalid</translation>
    </message>
    <message>
        <source>JPEG-Bild ist ungültig</source>
        <translation>JPEG picture is invalid</translation>
    </message>
    <message>
        <source>Ein Bild kann nur geändert werden, wenn es ein Bitmap enthält</source>
        <translation>A picture can only be changed if it holds a bitmap</translation>
    </message>
    <message>
        <source>Unbekannte Bilddateierweiterung (.%1): Bilder werden als .png, .bmp, .jpg, .jpeg oder .svg gespeichert</source>
        <translation>Unknown picture file extension (.%1): pictures are saved as .png, .bmp, .jpg, .jpeg or .svg</translation>
    </message>
    <message>
        <source>Unbekannte Bilddateierweiterung (.%1): Bilder werden als .png, .bmp, .jpg oder .jpeg gespeichert</source>
        <translation>Unknown picture file extension (.%1): pictures are saved as .png, .bmp, .jpg or .jpeg</translation>
    </message>
    <message>
        <source>Dem Dateinamen &quot;%1&quot; fehlt die Erweiterung: Bilder werden als .png, .bmp, .jpg, .jpeg oder .svg gespeichert</source>
        <translation>The file name &quot;%1&quot; has no extension: pictures are saved as .png, .bmp, .jpg, .jpeg or .svg</translation>
    </message>
    <message>
        <source>Dem Dateinamen &quot;%1&quot; fehlt die Erweiterung: Bilder werden als .png, .bmp, .jpg oder .jpeg gespeichert</source>
        <translation>The file name &quot;%1&quot; has no extension: pictures are saved as .png, .bmp, .jpg or .jpeg</translation>
    </message>
    <message>
        <source>Beispielbild %1 fehlt</source>
        <translation>Sample picture %1 is missing</translation>
    </message>
    <message>
        <source>de_DE</source>
        <extracomment>The locale whose decimal separator the numbers shown take.</extracomment>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>%1-Bild ist ungültig</source>
        <translation>%1 picture is invalid</translation>
    </message>
    <message>
        <source>%1-Bild ist zu groß (%2 × %3 Pixel): es zu entschlüsseln bräuchte %4 MB Speicher, mehr als die erlaubten %5 MB</source>
        <translation>%1 picture is too large (%2 × %3 pixels): decoding it would take %4 MB of memory, more than the allowed %5 MB</translation>
    </message>
</context>
<context>
    <name>scene</name>
    <message>
        <source>Die Datei &quot;%1&quot; ist keine Szenendatei: %2</source>
        <translation>The file &quot;%1&quot; is no scene file: %2</translation>
    </message>
    <message>
        <source>sie ist kein UTF-8-Text</source>
        <translation>it is no UTF-8 text</translation>
    </message>
    <message>
        <source>sie hat mehr als eine Zeile außer Kommentaren (die mit # beginnen)</source>
        <translation>it has more than one line besides comments (which begin with #)</translation>
    </message>
    <message>
        <source>sie hat keine Zeile außer Kommentaren (die mit # beginnen)</source>
        <translation>it has no line besides comments (which begin with #)</translation>
    </message>
    <message>
        <source>Die Szenendatei &quot;%1&quot; kann nicht gelesen werden. %2</source>
        <translation>The scene file &quot;%1&quot; cannot be read. %2</translation>
    </message>
    <message>
        <source>sie ist länger als 64 KiB</source>
        <translation>it is longer than 64 KiB</translation>
    </message>
    <message>
        <source>%1: %2 bis %3, nicht &quot;%4&quot;</source>
        <translation>%1: %2 to %3, not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1: %2, nicht &quot;%3&quot;</source>
        <translation>%1: %2, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>lens: X,Y, ganze Zahlen von 0 bis 600, nicht &quot;%1&quot;</source>
        <translation>lens: X,Y, whole numbers from 0 to 600, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ist nicht SCHLÜSSEL=WERT</source>
        <translation>&quot;%1&quot; is not KEY=VALUE</translation>
    </message>
    <message>
        <source>%1 ist mehrfach angegeben</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>source: sample1, sample2 oder eine Bilddatei</source>
        <translation>source: sample1, sample2 or a picture file</translation>
    </message>
    <message>
        <source>Unbekannter Schlüssel &quot;%1&quot;</source>
        <translation>Unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>focal und ampere_turns schließen einander aus</source>
        <translation>focal and ampere_turns exclude each other</translation>
    </message>
    <message>
        <source>current gilt nur mit focal: die Richtung von ampere_turns ist ihr Vorzeichen</source>
        <translation>current goes only with focal: the direction of ampere_turns is their sign</translation>
    </message>
    <message>
        <source>ampere_turns: bei %1 kV von %2 bis %3 (negativ für den umgekehrten Strom), nicht &quot;%4&quot;</source>
        <translation>ampere_turns: at %1 kV from %2 to %3 (negative for the reversed current), not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>lens2: ni bei %1 kV von %2 bis %3 (negativ für den umgekehrten Strom), nicht &quot;%4&quot;</source>
        <translation>lens2: ni at %1 kV from %2 to %3 (negative for the reversed current), not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>lens2: FELD:F:ABSTAND[:reversed], FELD loop oder bell, F %1 bis %2 oder ni=AMPEREWINDUNGEN, ABSTAND %3 bis %4, nicht &quot;%5&quot;</source>
        <translation>lens2: FIELD:F:DISTANCE[:reversed], FIELD loop or bell, F %1 to %2 or ni=AMPERE_TURNS, DISTANCE %3 to %4, not &quot;%5&quot;</translation>
    </message>
</context>
</TS>
