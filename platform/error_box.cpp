#include "platform/error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <utility>

#include "platform/app_title.h"

namespace platform {

namespace {

void ShowMessageBox(const ErrorBoxContent& content) {
    QMessageBox box(QMessageBox::Critical, content.caption, content.text, QMessageBox::Ok);
    box.exec();
}

ErrorBoxPresenter& Presenter() {
    static ErrorBoxPresenter presenter = ShowMessageBox;
    return presenter;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    if (message.isEmpty() || message.back() <= QChar('.')) return message;
    return message + '.';
}

QString ExceptionMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

ErrorBoxPresenter SetErrorBoxPresenter(ErrorBoxPresenter presenter) {
    return std::exchange(Presenter(), std::move(presenter));
}

void ShowException(const std::exception_ptr& error) {
    const QString caption = ApplicationTitle(QCoreApplication::arguments().value(0));
    Presenter()({caption, ErrorBoxText(ExceptionMessage(error))});
}

}  // namespace platform
