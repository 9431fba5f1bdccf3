#pragma once

#include "DatabaseError.h"

// A workbook that cannot be read, or an import that cannot go on. It is a database error too, so the
// windows' usual handlers show its message.
class EImportError : public EDatabaseError
{
public:
    explicit EImportError(const QString& message) : EDatabaseError(message) {}
};

// The user stopped a running read, fill or commit.
class EImportCancelled : public EImportError
{
public:
    EImportCancelled() : EImportError(QStringLiteral("操作已取消.")) {}
};
