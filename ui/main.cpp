#include "platform/application.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    TForm1 form;  // its creation handler runs here
    form.show();
    return app.exec();
}
