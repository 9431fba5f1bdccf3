#pragma once

#include "QxClientDataSet.h"

#include <QDate>
#include <QString>

// The one row of table backup: the plan run when the program exits and the folder of its files.
struct RBackup
{
    enum TPlan
    {
        NoBackup = 0,
        AtEveryExit = 1,
        OnMondays = 2,
        OnFirstOfMonth = 3
    };

    int TypeId = NoBackup;
    QString BackDir;

    // The stored row; without one, no plan and no folder.
    void Load();
    // Stores both values, the folder ending in a separator. Errors propagate.
    void Save();

    // Where the plan's files go: BackDir, taken from the program home when relative; the program
    // home itself while no folder is set. Ends in a separator.
    QString Folder() const;
    // "bak" and the day as yyyymmdd, ".bak": one file a day, a later run of the day overwrites it.
    QString PlanFileName(const QDate& day) const;
    bool IsDue(const QDate& day) const;
};

// The folder text as stored: a separator appended when missing; empty stays empty.
QString WithTrailingSeparator(const QString& dir);

// Runs the stored plan for the day: when it is due, backs the connected database up into the
// day's file and returns that file; otherwise returns nothing. Errors propagate.
QString AutoBackup(const QDate& today, const TCalcProgressEvent& progress = {});
