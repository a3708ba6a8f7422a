/*
 * Builds and shows the error box. ShowException and ShowNotKept turn an exception or a list of
 * messages into an ErrorBoxContent with the program's title as caption and pass it to the
 * presenter, which by default runs a modal ErrorDialog. The dialog lays out a WrappedText between
 * a stop sign and an OK button and fixes the text's width from the caption, the screen and
 * kWidestText.
 */
#include "platform/error_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "base/errors.h"
#include "platform/app_title.h"
#include "platform/language.h"

namespace platform {

namespace {

// Lines of the box's text are at most this wide, unless the screen is narrower.
constexpr int kWidestText = 480;
// Room in the title bar besides the caption: the window icon and the buttons beside it.
constexpr int kTitleBarExtra = 160;

// Text wrapped between words where it can and anywhere in a word too long for a line.
class WrappedText : public QWidget {
public:
    WrappedText(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
        // QTextLayout breaks lines at QChar::LineSeparator, so each newline of the message begins
        // a new line in the layout.
        text_.replace('\n', QChar::LineSeparator);
    }

    // The width of the widest line unwrapped, i.e. the width at which no line needs to wrap.
    int naturalWidth() const {
        int widest = 0;
        for (const QString& line : text_.split(QChar::LineSeparator))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        return widest;
    }

    // Lays the text out at width; the layout's height is the text's height there.
    void layOut(QTextLayout& layout, int width) const {
        layout.setText(text_);
        layout.setFont(font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        // Each line gets the full width and sits one lineSpacing below the last, so the text's
        // height is lineCount times lineSpacing, as fitTo assumes.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += fontMetrics().lineSpacing();
        }
        layout.endLayout();
    }

    void fitTo(int width) {
        QTextLayout layout;
        layOut(layout, width);
        // A fixed size, so the grid layout and the fixed-size dialog take the text's width and
        // height as they are.
        setFixedSize(width, layout.lineCount() * fontMetrics().lineSpacing());
    }

    QStringList lines() const {
        QTextLayout layout;
        // Laid out at the widget's present width, as paintEvent does, so the lines returned are
        // the ones drawn.
        layOut(layout, width());
        QStringList lines;
        for (int i = 0; i < layout.lineCount(); ++i)
            lines << text_.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
        return lines;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        QTextLayout layout;
        layOut(layout, width());
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    QString text_;
};

QLabel* StopSign(QWidget* parent) {
    auto* sign = new QLabel(parent);
    const int size = parent->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    sign->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size));
    // Kept at the top so that it stays beside the first line of a tall text.
    sign->setAlignment(Qt::AlignTop);
    return sign;
}

int CaptionWidth(const QWidget& box, const QString& caption) {
    // The title bar's font is estimated as the box's font in bold; kTitleBarExtra adds room for
    // the icon and buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarExtra;
}

void ShowMessageBox(const ErrorBoxContent& content) {
    ErrorDialog box(content);
    box.exec();
}

ErrorBoxPresenter& Presenter() {
    // Created on first use and replaced through SetErrorBoxPresenter.
    static ErrorBoxPresenter presenter = ShowMessageBox;
    return presenter;
}

}  // namespace

ErrorDialog::ErrorDialog(const ErrorBoxContent& content, QWidget* parent) : QDialog(parent) {
    setWindowTitle(content.caption);
    auto* text = new WrappedText(content.text, this);
    text_ = text;
    QLabel* sign = StopSign(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(sign, 0, 0);
    layout->addWidget(text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2, Qt::AlignCenter);
    // The dialog takes its layout's size hint, so its width follows from the text's fixed width
    // set below.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Everything beside the text: the sign, the gap after it and the margins.
    const QMargins margins = layout->contentsMargins();
    const int besideText =
        sign->sizeHint().width() + layout->horizontalSpacing() + margins.left() + margins.right();
    const int screenWidth = screen()->availableGeometry().width();
    // Trace: besideText 80 and screen width 1920 give widest = min(480, 1840) = 480.
    const int widest = std::min(kWidestText, screenWidth - besideText);
    const int forCaption = std::min(CaptionWidth(*this, content.caption), screenWidth) - besideText;
    // With a caption needing 300, forCaption = 300 - 80 = 220. A text 700 wide wraps at
    // max(min(700, 480), 220) = 480; one 100 wide is widened to 220 so that the caption fits.
    text->fitTo(std::max(std::min(text->naturalWidth(), widest), forCaption));
}

// The cast holds because the constructor always puts a WrappedText in text_.
QStringList ErrorDialog::textLines() const { return static_cast<WrappedText*>(text_)->lines(); }

int ErrorDialog::textWidth() const { return text_->width(); }

QString ErrorBoxText(const QString& message) {
    // Compares character codes: "Datei fehlt" gains a dot, while a message ending in ")" (code 41)
    // or "." (46) is left as it is.
    if (message.isEmpty() || message.back() <= QChar('.')) return message;
    return message + '.';
}

QString ExceptionMessage(const std::exception_ptr& error) {
    try {
        // Rethrown so that the catch clauses can tell the exception's type; the most specific
        // type, base::Error, is caught first.
        std::rethrow_exception(error);
    } catch (const base::Error& e) {
        return TranslatedMessage(e.message());
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("platform", "Unbekannter Fehler");
    }
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ShowException(const std::exception_ptr& error) {
    // value(0) gives an empty string when there are no arguments, and so an empty caption.
    const QString caption = ApplicationTitle(QCoreApplication::arguments().value(0));
    Presenter()({caption, ErrorBoxText(ExceptionMessage(error))});
}

void ShowNotKept(const base::NotKept& notKept) {
    // An empty list shows no box at all.
    if (notKept.empty()) return;
    QStringList lines;
    for (const base::Message& message : notKept)
        lines.push_back(ErrorBoxText(TranslatedMessage(message)));
    const QString caption = ApplicationTitle(QCoreApplication::arguments().value(0));
    Presenter()({caption, lines.join(QLatin1Char('\n'))});
}

}  // namespace platform
