// The yardstick for the program's start-up: the least a Qt Widgets program does to show a
// 1216 x 729 window with one picture (the info page, decoded from the same carried JPEG).

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window;
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.setPixmap(QPixmap(QStringLiteral(":/window/info.jpg")));
    window.resize(1216, 729);
    window.show();
    return app.exec();
}
