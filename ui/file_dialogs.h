#pragma once
// The toolkit's own file dialogs, with German labels, as the window asks for a path.  Every
// question answers with the chosen path, or an empty string when the user cancelled.

#include <QString>

class QWidget;

// Asks where to save a picture: PNG, BMP or JPEG, starting with the file proposedPath, whose
// extension chooses the file type shown first (PNG for any other).  A name without an extension
// gets that of the chosen file type; an existing file under the final name is replaced only after
// the user agrees, a write-protected one after a question that says it is.  The answer may thus be
// written over a write-protected file (base::WriteProtected::Replace).  A name that exists but is
// not a regular file (a named pipe, a device) is answered without a question, for the save to
// refuse.
QString AskPathToSavePicture(QWidget* parent, const QString& proposedPath);

// The same for a drawing, "Bild speichern", which may also be saved as an SVG.
QString AskPathToSaveDrawing(QWidget* parent, const QString& proposedPath);

// The same for an animation, "Animation speichern": an animated GIF.
QString AskPathToSaveAnimation(QWidget* parent, const QString& proposedPath);

// The open question's filter of pictures: every kind the program opens by Ctrl+O or a drop,
// "Bilder (*.bmp *.emf *.gif ...)".
QString OpenFilter();

// Asks for a picture file to open, showing the kinds the program opens, starting in folder.
QString AskPathToOpenPicture(QWidget* parent, const QString& folder);

// The same for a scene file, "Szene speichern" (*.magnetlinse), and "Szene öffnen".
QString AskPathToSaveScene(QWidget* parent, const QString& proposedPath);
QString AskPathToOpenScene(QWidget* parent, const QString& folder);
