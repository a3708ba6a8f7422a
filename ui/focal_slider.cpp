#include "ui/focal_slider.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "lens/model_row.h"
#include "lens/pixel_arithmetic.h"
#include "ui/form1.h"
#include "ui/handler_connection.h"
#include "ui/lens_table.h"

namespace {

constexpr int kTenths = 10;

}  // namespace

FocalSlider::FocalSlider(TForm1& form)
    : QObject(&form), form_(form), tenths_(kTenths * form.UpDown1->position()) {
    ConnectHandler(form.TrackBar1, &QSlider::valueChanged, this,
                   [this] { SliderMoved(form_.TrackBar1->value()); });
    ConnectHandler(form.UpDown1, &UpDown::clicked, this, [this] { UpDownStepped(); });
    ConnectHandler(form.CheckBox1, &QCheckBox::toggled, this,
                   [this] { BoxToggled(form_.CheckBox1->isChecked()); });
    Show(tenths_);
}

const lens::TLensRow& FocalSlider::row() {
    if (!row_ || row_->tenths != tenths_)
        row_ = KeptRow{tenths_, lens::optics::LensRowAtFocalLength(LensTable, focalLength())};
    return row_->row;
}

QString FocalSlider::FocalLengthText(int tenths) {
    const QString whole = QString::number(tenths / kTenths);
    return tenths % kTenths == 0 ? whole
                                 : whole + QLatin1Char(',') + QString::number(tenths % kTenths);
}

// The up-down takes the nearest whole value (a half to the even one, as the program rounds
// everywhere); its position changes silently.
void FocalSlider::SliderMoved(int tenths) {
    tenths_ = tenths;
    const int nearestWhole = lens::RoundHalfEven(focalLength());
    form_.UpDown1->setPosition(nearestWhole);
    form_.FocalIndex = static_cast<std::uint8_t>(lens::TableRowOfFocalLength(nearestWhole));
    form_.Edit2->setText(FocalLengthText(tenths));
    emit focalLengthChanged(focalLength());
    emit moved();
}

void FocalSlider::UpDownStepped() {
    Show(kTenths * form_.UpDown1->position());
    emit focalLengthChanged(focalLength());
}

void FocalSlider::BoxToggled(bool checked) {
    form_.TrackBar1->setEnabled(checked);
    if (checked || tenths_ == kTenths * form_.UpDown1->position()) return;
    Show(kTenths * form_.UpDown1->position());
    emit focalLengthChanged(focalLength());
}

void FocalSlider::Show(int tenths) {
    tenths_ = tenths;
    form_.Edit2->setText(FocalLengthText(tenths));
    const QSignalBlocker quiet(form_.TrackBar1);
    form_.TrackBar1->setValue(tenths);
}
