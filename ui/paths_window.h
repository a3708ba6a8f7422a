#pragma once
// "Elektronenbahnen": the window beside the main window that shows the physics of the lens at
// the main window's focal length: the electron paths from the side and along the axis, the
// lens curves, the choice of lens and its own figures.  The paths are computed off the
// user-interface thread; the window shows the newest finished result and follows every change of
// the focal length.  It is a window of its own, which the main window covers when clicked, or
// a panel inside the main window (ShowAsPanel) with a button that closes it.

#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "lens/energy_paths.h"
#include "lens/lens_model.h"
#include "lens/lens_paths.h"
#include "lens/lens_table.h"
#include "pictures/picture_writer.h"
#include "ui/paths_drawing.h"

class EnergyControls;
class LastFolder;
class LensChoice;
class LensCurvesView;
class QGridLayout;
class QLabel;
class QPushButton;
class SecondLensControls;

class PathsWindow : public QWidget {
    Q_OBJECT
public:
    // The paths, field lines and curves of the lens model; table: the program's lens table,
    // whose rows are shown beside the model's curves at whole focal lengths; it must outlive the
    // window.
    PathsWindow(const lens::optics::LensModel& model, const lens::TLensTable& table,
                QWidget* parent = nullptr);
    ~PathsWindow() override;

    // The focal length to show, 1 to 10 (fractional ones too), or off the scale for coils of
    // weaker and stronger lenses.  Throws std::invalid_argument for one that is no number.
    void SetFocalLength(double focalLength);
    double focalLength() const { return focalLength_; }
    // The lens to show: its field and the current's direction; with a second lens, the
    // column's model and how the second lens is drawn.
    void SetLens(const lens::optics::LensModel& model,
                 const std::optional<SecondLensDrawing>& second = std::nullopt);
    const lens::optics::LensModel& model() const { return model_; }

    // What the window shows now; nothing before the first result has arrived.
    const lens::optics::LensPaths* shownPaths() const { return shown_ ? &*shown_ : nullptr; }
    LensCurvesView* curves() const { return curves_; }
    QLabel* numbers() const { return numbers_; }
    EnergyControls* energyControls() const { return energy_; }
    LensChoice* lensChoice() const { return lensChoice_; }
    SecondLensControls* secondLensControls() const { return secondLens_; }
    const std::optional<SecondLensDrawing>& secondLensDrawing() const { return second_; }
    // The paths of the three energies drawn now; none at an energy spread of 0.
    const std::vector<lens::optics::EnergyPath>& energyPaths() const { return energyPaths_; }
    QPushButton* saveButton() const { return saveButton_; }
    // "Schließen", shown while the window is a panel inside the main window.
    QPushButton* closeButton() const { return closeButton_; }

    // As a panel inside its parent (true) or as a window of its own; it stays hidden.  Either way
    // it keeps the program's font and colours, not those of the window it lies in.
    void ShowAsPanel(bool panel);

    // Asks for the file to save the views to, proposing a path; the answer is the final name
    // (its extension included), an empty one means nothing is saved.
    using PathAsker = std::function<QString(QWidget* parent, const QString& proposedPath)>;
    void SetPathAsker(PathAsker asker) { askPath_ = std::move(asker); }

    // The three views as one picture, with the line of numbers below them as the window shows
    // it.
    pictures::Drawing ViewsDrawing();

    // The path the save question proposes: the folder saved into last (the home folder at
    // first) and a name with the focal length, such as elektronenbahnen-brennweite-3,7.png.
    QString ProposedSavePath() const;
    LastFolder& folder() const { return *folder_; }

    // "Bild speichern…": asks for a file name and writes the views there in the kind its
    // extension names (PNG, BMP, JPEG or SVG); any other extension is refused with a message.
    void SaveViews();

signals:
    // A result has been put on screen.
    void pathsShown(double focalLength);
    // The window has been moved or resized (not while it is a panel).
    void placeChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Narrower than this, the drawings and curves stand one above the other.
    static constexpr int kSideBySideWidth = 860;
    void Arrange(bool stacked);
    // The field of the lens shown, for what the side view draws as its source.
    lens::optics::LensFieldKind FieldKind() const;
    void StartComputing();
    void TakeResult();
    void ShowPaths(lens::optics::LensPaths paths);
    QString NumbersLine(const lens::optics::LensPaths& paths) const;
    const lens::TLensRow* CarriedRow(double focalLength) const;
    void ShowEnergyPaths();

    lens::optics::LensModel model_;
    std::optional<SecondLensDrawing> second_;
    lens::optics::LensModel computedModel_;  // of the computation running or finished last
    const lens::TLensTable& table_;
    double focalLength_ = 5;
    std::optional<lens::optics::LensPaths> shown_;
    std::vector<lens::optics::EnergyPath> energyPaths_;
    std::vector<lens::optics::PlaneSegment> fieldLines_;
    QFutureWatcher<lens::optics::LensPaths> watcher_;
    PathAsker askPath_;
    LastFolder* folder_;

    QWidget* views_;
    QGridLayout* grid_;
    bool stacked_ = false;
    QWidget* sideView_;
    QWidget* endView_;
    LensCurvesView* curves_;
    QLabel* numbers_;
    EnergyControls* energy_;
    LensChoice* lensChoice_;
    SecondLensControls* secondLens_;
    QPushButton* saveButton_;
    QWidget* panelHeader_;
    QPushButton* closeButton_;
};
