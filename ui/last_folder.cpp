/*
 * Starts at the home folder and moves only to a different, existing folder, emitting pathChanged
 * just then; Follow takes a file's absolute folder.
 */
#include "ui/last_folder.h"

#include <QDir>
#include <QFileInfo>

LastFolder::LastFolder(QObject* parent) : QObject(parent), path_(QDir::homePath()) {}

void LastFolder::setPath(const QString& folder) {
    if (folder == path_ || !QFileInfo(folder).isDir()) return;
    path_ = folder;
    emit pathChanged();
}

void LastFolder::Follow(const QString& filePath) { setPath(QFileInfo(filePath).absolutePath()); }
