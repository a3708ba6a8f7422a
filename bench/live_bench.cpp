// Speed of the live view: one frame is a pointer move of a drag in the window itself, the lens
// following it, the view through the lens rendered and painted into the right view.  The drag
// runs diagonally across the whole picture, corners included, on Qt's offscreen platform.
// A slider frame is a move of the focal slider by a tenth, with the row and map it needs (with an
// energy spread three rows and their coloured view in one pass).

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/application.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/lens_settings.h"
#include "ui/live_view.h"
#include "ui/result_view.h"

namespace {

constexpr int kDragPositions = 600;

// Counts the paint events a control receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* control) { control->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The control of that object name and kind in the window.
template <typename Control>
Control* ControlOf(const TForm1& form, const char* objectName) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(objectName));
    if (!control) throw std::runtime_error(std::string("no control ") + objectName);
    return control;
}

// The window as a user sees it after "Weiter", with "Live-Ansicht" checked.
void ShowLiveWindow(TForm1& form) {
    form.setWindowState(Qt::WindowNoState);
    form.setGeometry(0, 0, 1232, 745);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) throw std::runtime_error("window not shown");
    form.Button2Click();
    ControlOf<QCheckBox>(form, "CheckBox1")->setChecked(true);
    QCoreApplication::processEvents();
    // The grid of model rows fills on the other core after start-up: not while measuring.
    form.resultView().modelRowGrid().WaitUntilReady();
}

// The window point of drag position i: the picture's diagonal from (0, 0) to (600, 600).
QPoint DragPoint(int i) {
    const int d = i * 600 / (kDragPositions - 1);
    return QPoint(d, d) + QPoint(8, 8);  // the pictures lie at window point (8, 8)
}

void BM_LiveFrame(benchmark::State& state) {
    TForm1 form;
    ShowLiveWindow(form);
    PaintCounter counter(ControlOf<ImageView>(form, "Image2"));
    QWindow* window = form.windowHandle();
    const int framesBefore = form.liveView()->framesShown();
    QTest::mousePress(window, Qt::LeftButton, {}, DragPoint(0));
    const int paintsBefore = counter.paints;

    double slowest = 0;
    int i = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::mouseMove(window, DragPoint(i++ % kDragPositions));  // the move, the frame
        QCoreApplication::processEvents();                          // its paint
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    const int frames = form.liveView()->framesShown() - framesBefore - 1;  // less the press
    QTest::mouseRelease(window, Qt::LeftButton, {}, DragPoint(i % kDragPositions));
    if (frames != state.iterations() || counter.paints - paintsBefore < frames)
        state.SkipWithError("not every move was rendered and painted");
    state.counters["frames"] = frames;
    state.counters["paints"] = counter.paints - paintsBefore;
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_LiveFrame)->Iterations(kDragPositions)->UseRealTime()->Unit(benchmark::kMillisecond);

// The tenths of a slider drag back and forth across the scale, 1,0 to 10,0 and back: every
// frame a focal length the renderer has not kept a map of, mostly a row of the lens model.
int SliderTenths(int i) {
    const int step = i % 180;
    return step <= 90 ? 10 + step : 190 - step;
}

// One frame of a slider drag: the slider moved a tenth, the row of its focal length taken from
// the grid of model rows (with an energy spread, a row for each colour channel), its map built,
// the view rendered and painted.
void SliderFrames(benchmark::State& state, double energySpreadPercent) {
    TForm1 form;
    ShowLiveWindow(form);
    form.settings().setEnergySpreadPercent(energySpreadPercent);
    QCoreApplication::processEvents();
    // With a spread, the channels' rows are computed ahead on the other core: not while measuring.
    form.resultView().WaitForChannelRows();
    PaintCounter counter(ControlOf<ImageView>(form, "Image2"));
    QSlider* slider = ControlOf<QSlider>(form, "TrackBar1");
    const int framesBefore = form.liveView()->framesShown();
    const int paintsBefore = counter.paints;

    double slowest = 0;
    int i = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        slider->setValue(SliderTenths(i++));  // as a drag of the handle reports it
        QCoreApplication::processEvents();    // the frame: rows, map(s), view
        QCoreApplication::processEvents();    // its paint
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        slowest = std::max(slowest, took.count());
    }
    const int frames = form.liveView()->framesShown() - framesBefore;
    if (frames != state.iterations() || counter.paints - paintsBefore < frames)
        state.SkipWithError("not every move was rendered and painted");
    state.counters["frames"] = frames;
    state.counters["paints"] = counter.paints - paintsBefore;
    state.counters["slowest_ms"] = slowest;
}

void BM_SliderFrame(benchmark::State& state) { SliderFrames(state, 0); }
BENCHMARK(BM_SliderFrame)->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same with an energy spread of 5 %: three rows, the coloured view of them in one pass.
void BM_ColouredSliderFrame(benchmark::State& state) { SliderFrames(state, 5); }
BENCHMARK(BM_ColouredSliderFrame)->Iterations(180)->UseRealTime()->Unit(benchmark::kMillisecond);

// One frame of a drag with "Geglättet" ticked: the lens moved, the smooth view asked for,
// made on the worker and painted; over 600 positions on the diagonal.
void BM_SmoothDragFrame(benchmark::State& state) {
    TForm1 form;
    ShowLiveWindow(form);
    ControlOf<QCheckBox>(form, "CheckBox2")->setChecked(true);
    form.resultView().WaitForSmoothView();
    PaintCounter counter(ControlOf<ImageView>(form, "Image2"));
    const int paintsBefore = counter.paints;
    int i = 1;
    for (auto _ : state) {
        const QPoint p = DragPoint(i++ % kDragPositions) - QPoint(8, 8);
        form.settings().setLensCentre(p);
        QCoreApplication::processEvents();  // the frame: the view asked for
        form.resultView().WaitForSmoothView();
        QCoreApplication::processEvents();  // its paint
    }
    if (counter.paints - paintsBefore < state.iterations())
        state.SkipWithError("not every view was painted");
}
BENCHMARK(BM_SmoothDragFrame)
    ->Iterations(kDragPositions)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    // The window writes its table file "daten" into the current folder.
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
