/*
 * Makes the error box caption from the program path's file name.
 */
#include "platform/app_title.h"

#include <QFileInfo>

namespace platform {

QString ApplicationTitle(const QString& programPath) {
    QString name = QFileInfo(programPath).fileName();
    // Cuts at the first dot, so "magnetlinse.bin.exe" keeps "magnetlinse"; a name beginning with a
    // dot becomes empty and is returned as it is.
    name = name.left(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    if (name.isEmpty()) return name;
    return name.left(1) + name.mid(1).toLower();
}

}  // namespace platform
