#pragma once

#include <QApplication>

// The program's application object. An error that escapes a command (a statement that failed, a
// database that went away) is shown to the user instead of ending the program; a command ended by
// a missing right ends silently, its message already shown.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Called inside a catch (...): shows the error being handled, as the application object does.
void ReportCurrentError();
