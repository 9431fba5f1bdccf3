#pragma once

#include "Backup.h"

// Stores a backup plan as the backup dialog does.
inline void StorePlan(int typeId, const QString& folder)
{
    RBackup plan;
    plan.TypeId = typeId;
    plan.BackDir = folder;
    plan.Save();
}
