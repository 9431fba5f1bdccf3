#pragma once

#include <QString>

// The folder that holds cfg.ini, the default database, backups and the files written out of the
// program's resources: --home DIR, else $QHHRM_HOME, else ~/.local/share/qhhrm.
QString ProgramHome();
void SetProgramHome(const QString& dir);
// A file inside the program home.
QString HomeFile(const QString& name);
