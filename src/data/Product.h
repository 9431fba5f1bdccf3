#pragma once

#include <QString>

// The product values shown in captions, the splash window and file names.
namespace Product {
inline const QString Title = QStringLiteral("青禾人力资源管理系统");
inline const QString Edition = QStringLiteral("单机版 2.71.130312");
inline const QString Build = QStringLiteral("Build130312");
// Base name of the default database file.
inline const QString ProgramId = QStringLiteral("qxhrm27");
} // namespace Product
