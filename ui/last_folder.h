#pragma once
// The folder a file question starts in: the home folder until a file has been chosen, then
// the folder of the file chosen last.

#include <QObject>
#include <QString>

class LastFolder : public QObject {
    Q_OBJECT
public:
    explicit LastFolder(QObject* parent = nullptr);

    QString path() const { return path_; }
    // A path that is not an existing folder is ignored.
    void setPath(const QString& folder);
    // Takes the folder of a file.
    void Follow(const QString& filePath);

signals:
    void pathChanged();

private:
    QString path_;
};
