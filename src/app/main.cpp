#include "Application.h"
#include "StartUp.h"

#include <QCoreApplication>
#include <cstring>

int main(int argc, char* argv[])
{
    // Without TZ the C library reads /etc/localtime again for every local-time conversion, which
    // every date read from the database goes through; a zone change then needs a restart.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    // Creating the tables needs no display, so it runs without the widget application.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--create-schema") == 0) {
            QCoreApplication app(argc, argv);
            return RunCreateSchema(app);
        }
    }
    TApplication app(argc, argv);
    return RunProgram(app);
}
