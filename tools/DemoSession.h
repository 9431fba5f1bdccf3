#pragma once

#include "WidgetPrompter.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QVariant>

class TEmponEditFrm;

// What every screenshot demo starts with: the program's message boxes, a temporary database with
// generated employees, the settings given (text or number by id) stored before the caches load,
// and "sa" logged in.
class TDemoSession
{
public:
    explicit TDemoSession(int employees, const QList<QPair<int, QVariant>>& settings = {});

    bool Connected() const { return FConnected; }

private:
    TWidgetPrompter FPrompter;
    QTemporaryDir FDir;
    bool FConnected = false;
};

// The profile of a generated employee, opened by an employee list as the list window opens it,
// on one of its sections.
TEmponEditFrm* OpenProfile(int employeeId, const QString& section);
