#pragma once
// The window's pictures: the three source pictures (two samples and the own picture) and the
// view shown on the right.  This object is their one owner: loading a picture and making a view
// change them here, and the image controls only paint what it hands them.

#include <QImage>
#include <QObject>
#include <QSize>
#include <array>

#include "pictures/picture.h"
#include "ui/lens_settings.h"

class Pictures : public QObject {
    Q_OBJECT
public:
    using Source = LensSettings::Source;

    // The sizes of the views the pictures are shown in: a view without a picture is read as a
    // white bitmap of its own size.
    static constexpr QSize kSampleViewSize{600, 600};
    static constexpr QSize kOwnViewSize{600, 601};
    static constexpr QSize kResultViewSize{600, 600};

    explicit Pictures(QObject* parent = nullptr) : QObject(parent) {}

    const pictures::Picture& source(Source source) const { return sources_[Index(source)]; }
    // The picture as the renderer reads it: a view without a picture first takes a white bitmap
    // of its own size, which it keeps and shows.
    const pictures::Picture& sourceForReading(Source source);
    void setSource(Source source, pictures::Picture picture);

    // The view shown on the right; none before the first.
    const pictures::Picture& shownView() const { return shownView_; }
    // Draws a finished view at (0, 0) into the shown view, which at the first drawing takes a
    // white bitmap of the result view's size; a view of that whole size becomes the shown view
    // (shared, as QImage shares its pixels until one side writes).
    void DrawView(const QImage& view);

signals:
    // The picture of source has been replaced.
    void sourceReplaced(Pictures::Source source);
    void shownViewChanged();

private:
    static int Index(Source source) { return static_cast<int>(source); }

    std::array<pictures::Picture, 3> sources_;
    pictures::Picture shownView_;
};
