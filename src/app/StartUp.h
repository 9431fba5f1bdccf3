#pragma once

#include <QStringList>
#include <functional>

class QApplication;
class QCoreApplication;
class TDatabase;
class Tmall;

struct TStartOptions
{
    QString Home;
    bool CreateSchema = false;
    QString Error; // a bad command line, said to the user
};

TStartOptions ParseArguments(const QStringList& arguments);

// Connects from cfg.ini; after each failure asks editConfiguration (the connection dialog) for new
// parameters and tries again. False when the user gave up. A missing default database is announced
// before an empty one is made, except on the first start; a database file that cannot be written is
// refused.
bool ConnectLoop(TDatabase& db, const std::function<bool()>& editConfiguration, bool firstStart = false);

// The program's name and locale, set before anything else runs.
void ApplyProcessSettings(QCoreApplication& app);

// Qt's own dialogs (file, input, print, progress) speak Chinese; false when the translation files
// are not installed, and they stay English.
bool InstallQtTranslations(QCoreApplication& app);

// When the main window closes: the feedback form, the kept settings, the automatic backup, each run
// even when one before it failed; then the connection closes.
void RunShutdownChores(Tmall& facade);

// Hooks the program's stores into the shared controls: pick-list drop-downs read the pick lists,
// department boxes open the department picker, employee boxes the employee picker; the event
// windows take their places in the employee windows.
void InstallControlProviders();

// The whole life of the program: start-up, message loop, shutdown chores.
int RunProgram(QApplication& app);

// "--create-schema": creates the program's tables in the database that cfg.ini names, without
// any window; messages go to standard error.
int RunCreateSchema(QCoreApplication& app);
