#include <QApplication>
#include <QMessageBox>

#include "lens/lens_table.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    try {
        LoadLensTable();
    } catch (const platform::Error& e) {
        QMessageBox::critical(nullptr, "Magnetlinse", QString::fromStdString(e.what()));
    }
    return 0;
}
