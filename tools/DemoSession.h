#pragma once

#include "WidgetPrompter.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QVariant>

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
