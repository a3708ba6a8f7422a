#pragma once
// "Vergleich": two scenes side by side in a window of their own, for a lesson or a slide (loop
// and bell, focal length 3 and 8, one current and the reversed one).  Each side holds a scene in
// its text form, the browser address's query ("focal=3&field=bell"), taken from the main window
// or typed; its view is exactly the one magnetlinse-render gives for that scene, and it is
// labelled with what differs from the other side.  Both views are saved as one picture.
// Opened from the view's menu or by Ctrl+Shift+V; nothing of the main window changes.

#include <QImage>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "lens/scene.h"
#include "pictures/picture.h"

class LensSettings;
class Pictures;
class QLabel;
class QLineEdit;
class QMenu;
class QWidget;
class ResultView;

class SceneComparison : public QObject {
    Q_OBJECT
public:
    enum Side { Left = 0, Right = 1 };
    using PathQuestion = std::function<QString(const QString& proposed)>;

    // The views are made with the result view's rows, of the pictures the main window holds.
    SceneComparison(const LensSettings& settings, Pictures& pictures, const ResultView& resultView,
                    QWidget* window, QMenu* viewMenu);
    ~SceneComparison() override;

    // Shows the window; a side that shows nothing yet takes the main window's scene.
    void Open();
    QWidget* window() const;

    // Shows the main window's scene on side.
    void TakeWindowScene(Side side);
    // Shows the scene of a query on side.  Returns false, showing the message on the side and
    // keeping its view, for a query that is no scene or names a picture the window does not hold.
    bool ShowQuery(Side side, const QString& query);

    const QImage& view(Side side) const { return sides_[side].view; }
    QString label(Side side) const;
    QString query(Side side) const;
    // Both views side by side under their labels, as saved.
    QImage SideBySide() const;
    // Asks where to save SideBySide and saves it.
    void SaveSideBySide();
    void setSavePathQuestion(PathQuestion question) { askSavePath_ = std::move(question); }

private:
    struct SideState {
        lens::Scene scene;
        bool shown = false;
        QImage view;
        QLineEdit* queryField = nullptr;
        QLabel* label = nullptr;
        QLabel* picture = nullptr;
    };

    void CreateWindow();
    QWidget* CreateSide(Side side);
    void Show(Side side, const lens::Scene& scene, const pictures::Picture& picture);
    // The picture a scene names: a sample, or the own picture the main window holds.
    const pictures::Picture* PictureOf(const lens::Scene& scene) const;
    void Relabel();

    const LensSettings& settings_;
    Pictures& pictures_;
    const ResultView& resultView_;
    QWidget* mainWindow_;
    std::unique_ptr<QWidget> window_;
    std::array<SideState, 2> sides_;
    PathQuestion askSavePath_;
};

// The values of scene that differ from other's, as a side's label names them ("Brennweite 3,
// Glockenfeld"); "gleiche Szene" where none differ.
QString ComparisonLabel(const lens::Scene& scene, const lens::Scene& other);
