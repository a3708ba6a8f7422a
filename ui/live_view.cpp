#include "ui/live_view.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "lens/pixels.h"
#include "platform/application.h"
#include "ui/focal_slider.h"
#include "ui/form1.h"
#include "ui/image_view.h"
#include "ui/shape_view.h"

namespace {

// The lens centre stays on the picture, whose frame takes presses from 0 to 600.
QPoint OnThePicture(QPoint p) {
    return {std::clamp(p.x(), 0, lens::kViewSize), std::clamp(p.y(), 0, lens::kViewSize)};
}

}  // namespace

// Runs handler as the window runs its own: an exception is shown in the error box.
template <typename Sender, typename Signal, typename... Args>
void LiveView::Listen(Sender* sender, Signal signal, void (LiveView::*handler)(Args...)) {
    connect(sender, signal, this, [this, handler](Args... args) {
        platform::RunHandler([&] { (this->*handler)(args...); });
    });
}

LiveView::LiveView(TForm1& form) : QObject(&form), form_(form) {
    frameTimer_.setSingleShot(true);
    frameTimer_.setInterval(0);
    Listen(&frameTimer_, &QTimer::timeout, &LiveView::ShowPendingFrame);
    Listen(form.focalSlider(), &FocalSlider::moved, &LiveView::ShowViewSoon);
    Listen(form.CheckBox1, &QCheckBox::toggled, &LiveView::BoxToggled);
    for (ImageView* view : {form.Image1, form.Image3, form.Image4})
        Listen(view, &ImageView::mouseDown, &LiveView::ShowViewIfActive);
    Listen(form.Shape1, &ShapeView::mouseDown, &LiveView::ShowViewIfActive);
    Listen(form.Shape2, &ShapeView::mouseDown, &LiveView::MarkerPressed);
    Listen(form.UpDown1, &UpDown::clicked, &LiveView::ShowViewIfActive);
    for (QRadioButton* choice : {form.RadioButton1, form.RadioButton2, form.RadioButton3})
        Listen(choice, &QRadioButton::toggled, &LiveView::SourceChosen);
    Listen(form.Button3, &QPushButton::clicked, &LiveView::ShowViewIfActive);
    for (QWidget* view : std::initializer_list<QWidget*>{form.Image1, form.Image3, form.Image4,
                                                         form.Shape1, form.Shape2})
        view->installEventFilter(this);
}

bool LiveView::isActive() const { return form_.CheckBox1->isChecked(); }

void LiveView::DragTo(QPoint p) {
    pendingDrag_ = OnThePicture(p);
    frameTimer_.start();
}

void LiveView::ShowViewSoon() {
    if (isActive()) frameTimer_.start();
}

// Moves with a button held reach the control that took the press; they become drags of the
// lens in live mode and pass on unchanged.
bool LiveView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove || !isActive()) return false;
    const auto* move = static_cast<QMouseEvent*>(event);
    if (move->buttons() == Qt::NoButton) return false;
    DragTo(PicturePoint(static_cast<QWidget*>(watched), move->position().toPoint()));
    return false;
}

QPoint LiveView::PicturePoint(QWidget* control, QPoint position) const {
    return form_.Image1->mapFrom(&form_, control->mapTo(&form_, position));
}

void LiveView::BoxToggled(bool checked) {
    frameTimer_.stop();
    pendingDrag_.reset();
    if (!checked) return;
    refusedSource_ = nullptr;
    ShowView();
}

// Outside live mode the marker swallows presses; in live mode a drag may begin on it.
void LiveView::MarkerPressed(Qt::MouseButton, QPoint position) {
    if (!isActive()) return;
    form_.PlaceLens(OnThePicture(PicturePoint(form_.Shape2, position)));
    ShowView();
}

void LiveView::ShowViewIfActive() {
    if (isActive()) ShowView();
}

void LiveView::SourceChosen(bool checked) {
    if (!checked || !isActive()) return;
    refusedSource_ = nullptr;
    ShowView();
}

void LiveView::ShowPendingFrame() {
    if (!isActive()) return;
    if (pendingDrag_) form_.PlaceLens(*pendingDrag_);
    ShowView();
}

void LiveView::ShowView() {
    frameTimer_.stop();
    pendingDrag_.reset();
    if (!form_.lensTableLoaded()) return;
    ImageView* source = ChosenSource();
    if (source == refusedSource_ && source->picture().image.cacheKey() == refusedPicture_) return;
    refusedSource_ = nullptr;
    try {
        form_.ShowLensView(source, form_.focalSlider()->row());
    } catch (...) {
        refusedSource_ = source;
        refusedPicture_ = source->picture().image.cacheKey();
        throw;
    }
    ++framesShown_;
}

ImageView* LiveView::ChosenSource() const {
    if (form_.RadioButton2->isChecked()) return form_.Image3;
    if (form_.RadioButton3->isChecked()) return form_.Image4;
    return form_.Image1;
}
