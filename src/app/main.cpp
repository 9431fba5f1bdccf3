#include "StartUp.h"

#include <QApplication>
#include <cstring>

int main(int argc, char* argv[])
{
    // Creating the tables needs no display, so it runs without the widget application.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create-schema") == 0) {
            QCoreApplication app(argc, argv);
            return RunCreateSchema(app);
        }
    }
    QApplication app(argc, argv);
    return RunProgram(app);
}
