// The electron-path window: opened from "Bahnen…" once, following the main window's focal
// length, drawing the model's paths and curves, and saving its views as PNG and SVG.

#include "ui/paths_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <QXYSeries>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <set>

#include "lens/lens_model.h"
#include "lens/lens_paths.h"
#include "lens/model_row.h"
#include "tests/error_box_recorder.h"
#include "tests/temporary_working_folder.h"
#include "tests/test_support.h"
#include "tests/textbook_electrons.h"
#include "tests/ui/shown_form.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_curves_view.h"
#include "ui/lens_table.h"
#include "ui/paths_drawing.h"
#include "ui/paths_window_opening.h"
#include "ui/second_lens_controls.h"
#include "ui/window_placement.h"

namespace {

// Waits until the window shows the paths of focalLength; the computation runs on another
// thread and reports through the event loop.
bool ShowsFocalLength(PathsWindow& window, double focalLength) {
    QSignalSpy shown(&window, &PathsWindow::pathsShown);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const lens::optics::LensPaths* paths = window.shownPaths();
        if (paths && paths->focalLength == focalLength) return true;
        shown.wait(30000);
    }
    return false;
}

class PathsWindowOfForm : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = ShowForm();
        controls_.emplace(*form_);
        QTest::mouseClick(controls().Button2, Qt::LeftButton);  // "Weiter"
    }

    // The window's controls, found by their object names.
    const FormControls& controls() const { return *controls_; }

    PathsWindow* OpenPaths() {
        QTest::mouseClick(controls().Button7, Qt::LeftButton);
        return form_->findChild<PathsWindow*>();
    }

    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> controls_;
};

TEST_F(PathsWindowOfForm, OpensOnceAndIsRaisedBySecondPress) {
    PathsWindow* window = OpenPaths();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    // A window of its own, not a tool window, which would stay in front of the main window's
    // controls: a click on the main window brings that forward.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), form_.get());
    EXPECT_FALSE(window->closeButton()->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Elektronenbahnen"));
    window->close();
    EXPECT_EQ(OpenPaths(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form_->findChildren<PathsWindow*>().size(), 1);
}

// Where the screen has no room beside the window, the paths window opens over the source
// picture's side, as narrow as that needs, so that the view stays in sight while the lens
// changes; its drawings then stand one above the other.
TEST_F(PathsWindowOfForm, CoversNoPartOfTheResultView) {
    PathsWindow* window = OpenPaths();
    const QRect resultView(controls().Image2->mapToGlobal(QPoint(0, 0)), controls().Image2->size());
    EXPECT_FALSE(window->frameGeometry().intersects(resultView))
        << window->frameGeometry().x() << " " << window->frameGeometry().width();
    EXPECT_GE(window->width(), 400);
    const auto* curves = window->findChild<LensCurvesView*>();
    EXPECT_GT(curves->turningView()->y(), curves->displacementView()->y());
}

// In full screen the paths are a panel at the main window's right: the layout shrinks to leave
// it room, so that the lens, the slider and "Start" stay free to use while the paths show.
TEST_F(PathsWindowOfForm, InFullScreenShowAsAPanelBesideTheResultView) {
    form_->showFullScreen();
    QCoreApplication::processEvents();
    const int resultWidthAlone = controls().Image2->width();
    PathsWindow* panel = OpenPaths();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isWindow());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->closeButton()->isVisible());
    EXPECT_TRUE(form_->rect().contains(panel->geometry()));
    EXPECT_EQ(panel->width(),
              PanelWidthBeside(form_->width(), PathsWindowOpening::kNarrowestPanel));
    EXPECT_EQ(panel->height(), form_->height());
    EXPECT_LT(controls().Image2->width(), resultWidthAlone);
    // It keeps the program's font, not the window's, which has shrunk with the layout.
    EXPECT_EQ(panel->numbers()->font().pixelSize(), QApplication::font().pixelSize());
    EXPECT_EQ(panel->numbers()->font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(panel->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    for (QWidget* control : form_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == panel || !control->isVisible()) continue;
        EXPECT_FALSE(control->geometry().intersects(panel->geometry()))
            << control->objectName().toStdString();
    }
    // What a press on the lens's picture, the slider and "Start" reaches.
    for (QWidget* control : {static_cast<QWidget*>(controls().Button1),
                             static_cast<QWidget*>(controls().TrackBar1),
                             static_cast<QWidget*>(controls().Button7)}) {
        const QPoint centre = control->mapTo(form_.get(), control->rect().center());
        EXPECT_EQ(form_->childAt(centre), control) << control->objectName().toStdString();
    }
    const QPoint quarter = controls().Image1->rect().center() / 2;
    EXPECT_FALSE(panel->isAncestorOf(form_->childAt(controls().Image1->mapTo(form_.get(), quarter))));
    QTest::mouseClick(controls().Image1, Qt::LeftButton, {}, quarter);
    EXPECT_EQ(form_->settings().lensCentre(), QPoint(150, 150));

    // "Schließen" gives the layout its room back.
    QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(controls().Image2->width(), resultWidthAlone);
}

// Leaving full screen for a window with room beside it, the panel is a window again.
TEST_F(PathsWindowOfForm, LeavingFullScreenTheyAreAWindowAgain) {
    form_->showFullScreen();
    QCoreApplication::processEvents();
    PathsWindow* panel = OpenPaths();
    ASSERT_FALSE(panel->isWindow());
    form_->showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isWindow());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->closeButton()->isVisible());
    const QRect resultView(controls().Image2->mapToGlobal(QPoint(0, 0)), controls().Image2->size());
    EXPECT_FALSE(panel->frameGeometry().intersects(resultView));
}

TEST_F(PathsWindowOfForm, FollowsTheFocalLengthOfTheMainWindow) {
    PathsWindow* window = OpenPaths();
    ASSERT_TRUE(ShowsFocalLength(*window, 5));
    QTest::mouseClick(controls().UpDown1->upArrow(), Qt::LeftButton);
    QTest::mouseClick(controls().UpDown1->upArrow(), Qt::LeftButton);
    EXPECT_EQ(window->focalLength(), 7);
    ASSERT_TRUE(ShowsFocalLength(*window, 7));
    EXPECT_TRUE(window->numbers()->text().startsWith(QStringLiteral("Brennweite 7,0")))
        << window->numbers()->text().toStdString();
}

TEST_F(PathsWindowOfForm, ClosedFollowsTheFocalLengthWhenOpenedAgain) {
    PathsWindow* window = OpenPaths();
    ASSERT_TRUE(ShowsFocalLength(*window, 5));
    window->close();
    QTest::mouseClick(controls().UpDown1->downArrow(), Qt::LeftButton);
    EXPECT_EQ(OpenPaths(), window);
    EXPECT_TRUE(ShowsFocalLength(*window, 4));
}

// Where the paraxial ray from the picture's centre first crosses the axis again, traced here
// through two current loops (strengths kappa1 at 0 and kappa2 at d towards the pinhole; on the
// axis B / B0 = (1 + z^2)^(-3/2)) in the frame that turns with the electrons: h'' = -beta^2 h,
// beta = kappa B / 2, from the picture at z = -l2 along the electrons' travel.
double IntermediateImageOfTwoLoops(double kappa1, double kappa2, double d, double l2) {
    const auto betaSquared = [&](double z) {
        const auto loop = [](double u) { return std::pow(1 + u * u, -1.5); };
        const double beta = (kappa1 * loop(z) + kappa2 * loop(z - d)) / 2;
        return beta * beta;
    };
    double z = -l2, h = 0, slope = 1;
    const double step = 1e-4;
    while (z < d + 30) {
        // Velocity Verlet: h, then the slope from the forces at both ends.
        const double force = -betaSquared(z) * h;
        const double next = h + step * slope + step * step / 2 * force;
        slope += step / 2 * (force - betaSquared(z + step) * next);
        if (h > 0 && next <= 0) return z + step * h / (h - next);
        h = next;
        z += step;
    }
    return NAN;
}

// The second lens is off at start; switched on in the paths window it is the settings', the
// paths are traced from the pinhole, as far behind it as behind one lens, through both, and the
// side view draws it where it stands with the intermediate image.
TEST_F(PathsWindowOfForm, OffersTheSecondLensAndTracesThroughTheColumn) {
    PathsWindow* window = OpenPaths();
    ASSERT_TRUE(ShowsFocalLength(*window, 5));
    SecondLensControls& controls = *window->secondLensControls();
    LensSettings& settings = form_->settings();
    EXPECT_FALSE(controls.isChecked());
    EXPECT_FALSE(settings.secondLens());
    EXPECT_FALSE(window->secondLensDrawing());
    const double pinholeOfOneLens = window->shownPaths()->pinholeZ;

    controls.setChecked(true);
    controls.distanceBox()->setValue(8);
    controls.focalBox()->setValue(10);
    ASSERT_TRUE(settings.secondLens());
    EXPECT_EQ(*settings.secondLens(),
              (lens::optics::SecondLens{lens::optics::LensFieldKind::CurrentLoop, 10, false, 8}));
    ASSERT_TRUE(window->secondLensDrawing());
    EXPECT_EQ(window->secondLensDrawing()->z, -8);
    QSignalSpy shown(window, &PathsWindow::pathsShown);
    // Results of the values on the way (the distance 5 a second lens starts with) come first.
    for (int attempt = 0; attempt < 10 && window->shownPaths()->pinholeZ != pinholeOfOneLens - 8;
         ++attempt)
        shown.wait(30000);
    EXPECT_DOUBLE_EQ(window->shownPaths()->pinholeZ, pinholeOfOneLens - 8);

    const lens::optics::LensModel loop = lens::optics::CurrentLoopLens();
    const double expected = -IntermediateImageOfTwoLoops(
        lens::optics::LensStrengthOfFocalLength(5, loop),
        lens::optics::LensStrengthOfFocalLength(10, loop), 8, loop.l2);
    ASSERT_TRUE(window->secondLensDrawing()->intermediateImageZ);
    EXPECT_NEAR(*window->secondLensDrawing()->intermediateImageZ, expected, 1e-3);

    controls.directionBox()->setCurrentIndex(1);  // "umgekehrt"
    EXPECT_TRUE(settings.secondLens()->reversedCurrent);
    settings.setSecondLens(std::nullopt);
    EXPECT_FALSE(controls.isChecked());
    EXPECT_FALSE(window->secondLensDrawing());
}

// The side view draws what makes the field: the loop's wire, or the bell-shaped field's flat
// winding beyond the ring (its strip), never the other's; and no iron in the plane z = 0, where
// the bell's field runs along the plane and reverses.
TEST(SideView, DrawsTheSourceOfItsField) {
    const QColor wireFill(246, 222, 196), iron(150, 150, 160), windingStrip(226, 178, 136);
    const auto colours = [](lens::optics::LensFieldKind kind) {
        const lens::optics::LensModel model = lens::optics::LensOfField(kind);
        QImage image(600, 320, QImage::Format_RGB32);
        QPainter painter(&image);
        DrawSideView(painter, QRectF(image.rect()), lens::optics::ComputeLensPaths(3, model),
                     lens::optics::FieldLineSegments(*model.field, {0.5}, 4, 1.8), {}, kind);
        painter.end();
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
        return seen;
    };
    const std::set<QRgb> loop = colours(lens::optics::LensFieldKind::CurrentLoop);
    const std::set<QRgb> bell = colours(lens::optics::LensFieldKind::Bell);
    EXPECT_TRUE(loop.contains(wireFill.rgb()));
    EXPECT_FALSE(loop.contains(windingStrip.rgb()));
    EXPECT_TRUE(bell.contains(windingStrip.rgb()));
    EXPECT_FALSE(bell.contains(iron.rgb()));
}

class PathsWindowAlone : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(1000, 900);  // the size the window opens at
        window_.show();
    }
    PathsWindow window_{lens::optics::CurrentLoopLens(), Carried()};
};

// The turning of the table's sign convention: Radial = S * x, Tangential = -S * y.
TEST_F(PathsWindowAlone, DrawsTheModelsPathsAndCurves) {
    const double focalLength = 2.5;
    window_.SetFocalLength(focalLength);
    ASSERT_TRUE(ShowsFocalLength(window_, focalLength));
    const lens::optics::ModelRow row =
        lens::optics::ComputeModelRow(focalLength, lens::optics::CurrentLoopLens());
    const lens::optics::LensPaths& shown = *window_.shownPaths();
    ASSERT_FALSE(shown.paths.empty());
    for (const lens::optics::DrawnPath& path : shown.paths) {
        const lens::optics::Vec3 end = path.points.back();
        EXPECT_NEAR(shown.pixelsPerLoopRadius * end.x, row[path.radius].radial, 0.01);
        EXPECT_NEAR(-shown.pixelsPerLoopRadius * end.y, row[path.radius].tangential, 0.01);
    }
    const LensCurvesView& curves = *window_.curves();
    ASSERT_EQ(curves.radialCurve()->count(), lens::kLensRadii);
    for (int radius : {2, 100, 425}) {
        const QPointF radial = curves.radialCurve()->at(radius - 1);
        const QPointF tangential = curves.tangentialCurve()->at(radius - 1);
        EXPECT_EQ(radial.x(), radius);
        EXPECT_DOUBLE_EQ(radial.y(), row[radius].radial);
        EXPECT_DOUBLE_EQ(tangential.y(), row[radius].tangential);
        const QPointF turning = curves.turningCurve()->at(radius - 2);
        EXPECT_NEAR(turning.y(),
                    std::atan2(row[radius].tangential, row[radius].radial) * 180 / std::numbers::pi,
                    1e-9);
    }
    EXPECT_FALSE(curves.radialPoints()->isVisible());  // the table has no row at 2.5
}

TEST_F(PathsWindowAlone, ShowsTheTablesEntriesAtAWholeFocalLength) {
    window_.SetFocalLength(3);
    ASSERT_TRUE(ShowsFocalLength(window_, 3));
    const QScatterSeries& points = *window_.curves()->radialPoints();
    EXPECT_TRUE(points.isVisible());
    ASSERT_GT(points.count(), 0);
    for (const QPointF& p : points.points())
        EXPECT_EQ(p.y(), Carried()[8][static_cast<int>(p.x())].Radial) << p.x();

    // A reversed current turns the other way: the table's rows, as the view uses them, mirrored.
    window_.SetLens(lens::optics::WithReversedCurrent(lens::optics::CurrentLoopLens()));
    QSignalSpy shown(&window_, &PathsWindow::pathsShown);
    ASSERT_TRUE(shown.wait(30000));
    const QScatterSeries& tangential = *window_.curves()->tangentialPoints();
    EXPECT_TRUE(tangential.isVisible());
    ASSERT_GT(tangential.count(), 0);
    for (const QPointF& p : tangential.points())
        EXPECT_EQ(p.y(), -Carried()[8][static_cast<int>(p.x())].Tangential) << p.x();
    // The bell's field has no table.
    window_.SetLens(lens::optics::BellShapedLens());
    ASSERT_TRUE(shown.wait(30000));
    EXPECT_FALSE(window_.curves()->radialPoints()->isVisible());
}

// The charts' vertical ranges hold every curve shown: the reversed current's tangential curve
// runs far below zero.
TEST_F(PathsWindowAlone, FitsTheChartsToEveryCurveShown) {
    window_.SetLens(lens::optics::WithReversedCurrent(lens::optics::CurrentLoopLens()));
    window_.SetFocalLength(5);
    ASSERT_TRUE(ShowsFocalLength(window_, 5));
    QSignalSpy shown(&window_, &PathsWindow::pathsShown);
    while (window_.shownPaths()->kappa > 0) ASSERT_TRUE(shown.wait(30000));
    const LensCurvesView& curves = *window_.curves();
    for (QChartView* view : {curves.displacementView(), curves.turningView()}) {
        const auto* axis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).front());
        ASSERT_NE(axis, nullptr);
        double least = 0;
        for (QAbstractSeries* series : view->chart()->series()) {
            const auto* points = qobject_cast<QXYSeries*>(series);
            if (!points || !points->isVisible()) continue;
            for (const QPointF& p : points->points()) {
                EXPECT_GE(p.y(), axis->min()) << series->name().toStdString();
                EXPECT_LE(p.y(), axis->max()) << series->name().toStdString();
                least = std::min(least, p.y());
            }
        }
        EXPECT_LT(least, -20) << "the reversed current turns the other way";
        EXPECT_LT(axis->min() - least, (axis->max() - axis->min()) / 4) << "fitted, not padded";
    }
}

// Off the scale, for ampere-turns of weaker and stronger lenses: with no current through the coil
// (focal length 10 + kappa_1 / delta kappa on the scale's line) the paths run straight from the
// pinhole, and the numbers say plainly that the strength lies off the scale.
TEST_F(PathsWindowAlone, ShowsCoilsOffTheScale) {
    const double noCurrent = textbook::FocalLengthOfStrength(0);
    window_.SetFocalLength(noCurrent);
    ASSERT_TRUE(ShowsFocalLength(window_, noCurrent));
    const lens::optics::LensPaths& shown = *window_.shownPaths();
    EXPECT_NEAR(shown.kappa, 0, 1e-9);
    for (const lens::optics::DrawnPath& path : shown.paths) {
        const lens::optics::Vec3 start = path.points.front(), end = path.points.back();
        const double slope = (end.x - start.x) / (end.z - start.z);
        for (const lens::optics::Vec3& p : path.points) {
            EXPECT_NEAR(p.x, start.x + slope * (p.z - start.z), 1e-9) << path.radius;
            EXPECT_NEAR(p.y, 0, 1e-9) << path.radius;
        }
    }
    EXPECT_TRUE(window_.numbers()->text().startsWith(
        QStringLiteral("außerhalb der Skala: schwächer als Brennweite 10")))
        << window_.numbers()->text().toStdString();
    EXPECT_FALSE(window_.curves()->radialPoints()->isVisible()) << "no row of the table";
    window_.SetFocalLength(-20);
    ASSERT_TRUE(ShowsFocalLength(window_, -20));
    EXPECT_TRUE(window_.numbers()->text().startsWith(
        QStringLiteral("außerhalb der Skala: stärker als Brennweite 1")));
    EXPECT_THROW(window_.SetFocalLength(std::nan("")), std::invalid_argument);
}

class SavedViews : public PathsWindowAlone {
protected:
    // Saves as name, which the question gives as the final name, and reads the file back.
    QByteArray SaveAs(const QString& name) {
        window_.SetPathAsker([name](QWidget*, const QString&) { return name; });
        QTest::mouseClick(window_.saveButton(), Qt::LeftButton);
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void SetUp() override {
        PathsWindowAlone::SetUp();
        ASSERT_TRUE(ShowsFocalLength(window_, 5));
    }
    TemporaryWorkingFolder working_{"magnetlinse-paths"};
};

TEST_F(SavedViews, AsRasterPicturesOfTheKindTheExtensionNames) {
    const struct {
        QString name;
        const char* format;
        QByteArray start;
    } cases[] = {{QStringLiteral("bahnen.png"), "PNG", "\x89PNG"},
                 {QStringLiteral("bahnen.BMP"), "BMP", "BM"},
                 {QStringLiteral("bahnen.jpg"), "JPEG", "\xFF\xD8\xFF"}};
    for (const auto& c : cases) {
        const QByteArray bytes = SaveAs(c.name);
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.name.toStdString();
        const QImage picture = QImage::fromData(bytes, c.format);
        ASSERT_FALSE(picture.isNull()) << c.name.toStdString();
        EXPECT_GT(picture.width(), 900);
        EXPECT_GT(picture.height(), 600);
        // Not a blank page: the paths' colours are there.
        EXPECT_GT(picture.convertToFormat(QImage::Format_Indexed8).colorCount(), 16);
    }
}

// The line of numbers the window shows is drawn in a strip of its own below the views.
TEST_F(SavedViews, HoldTheLineOfNumbersBelowTheViews) {
    const QImage withNumbers = QImage::fromData(SaveAs(QStringLiteral("mit.png")), "PNG");
    const QString numbers = window_.numbers()->text();
    window_.numbers()->setText(QString());
    const QImage without = QImage::fromData(SaveAs(QStringLiteral("ohne.png")), "PNG");
    window_.numbers()->setText(numbers);
    ASSERT_FALSE(withNumbers.isNull());
    ASSERT_EQ(withNumbers.size(), without.size());
    int firstDifferentRow = withNumbers.height();
    for (int y = withNumbers.height() - 1; y >= 0; --y)
        if (std::memcmp(withNumbers.constScanLine(y), without.constScanLine(y),
                        static_cast<std::size_t>(withNumbers.bytesPerLine())) != 0)
            firstDifferentRow = y;
    EXPECT_LT(firstDifferentRow, withNumbers.height()) << "the numbers are not in the picture";
    EXPECT_GT(firstDifferentRow, withNumbers.height() - 40) << "the numbers cover the views";
    EXPECT_TRUE(SaveAs(QStringLiteral("bahnen.svg")).contains("Linsenstärke"));
}

TEST_F(SavedViews, AsSvgParse) {
    const QByteArray svg = SaveAs(QStringLiteral("bahnen.svg"));
    ASSERT_TRUE(svg.startsWith("<?xml"));
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    EXPECT_GT(renderer.defaultSize().width(), 900);
    EXPECT_TRUE(svg.contains("Seitenansicht"));
}

TEST_F(SavedViews, AnUnknownExtensionIsRefusedAndNothingWritten) {
    ErrorBoxRecorder errors;
    for (const QString& name : {QStringLiteral("bahnen.gif"), QStringLiteral("ohne-endung")})
        EXPECT_TRUE(SaveAs(name).isEmpty());
    ASSERT_EQ(errors.shown.size(), 2u);
    EXPECT_EQ(errors.shown[0].text,
              QStringLiteral("Unbekannte Bilddateierweiterung (.gif): Bilder werden als .png, "
                             ".bmp, .jpg, .jpeg oder .svg gespeichert."));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
}

TEST_F(SavedViews, ProposeANameWithTheFocalLengthInTheFolderSavedIntoLast) {
    std::vector<QString> proposals;
    window_.SetPathAsker([&proposals](QWidget*, const QString& proposed) {
        proposals.push_back(proposed);
        return QStringLiteral("unter/bahnen.png");
    });
    std::filesystem::create_directory("unter");
    QTest::mouseClick(window_.saveButton(), Qt::LeftButton);
    window_.SetFocalLength(3.7);
    QTest::mouseClick(window_.saveButton(), Qt::LeftButton);
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0],
              QDir::home().filePath(QStringLiteral("elektronenbahnen-brennweite-5.png")));
    EXPECT_EQ(proposals[1], QDir::current().filePath(
                                QStringLiteral("unter/elektronenbahnen-brennweite-3,7.png")));
}

TEST_F(SavedViews, NothingWhenNoNameIsGiven) {
    const auto before = std::distance(std::filesystem::directory_iterator("."), {});
    window_.SetPathAsker([](QWidget*, const QString&) { return QString(); });
    QTest::mouseClick(window_.saveButton(), Qt::LeftButton);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), before);
}

TEST_F(SavedViews, IntoAMissingFolderShowTheError) {
    ErrorBoxRecorder errors;
    SaveAs(QStringLiteral("kein-ordner/bahnen.png"));
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_TRUE(errors.shown[0].text.contains(QStringLiteral("kann nicht erstellt werden")))
        << errors.shown[0].text.toStdString();
}

}  // namespace

namespace {

// On a 1024 x 768 projector the window fits with its frame: its texts wrap, its drawings shrink.
TEST(PathsWindowSize, FitsASmallScreen) {
    const lens::TLensTable table{};
    PathsWindow window(lens::optics::CurrentLoopLens(), table);
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(least.width(), 1024 - 16);
    EXPECT_LE(least.height(), 768 - 48);
}

}  // namespace
