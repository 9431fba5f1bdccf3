#pragma once

#include "SqlDialect.h"

#include <QString>

class QSqlError;

// The Chinese sentence that leads a failed statement's message for the causes a user can act on
// (duplicate, still referenced, too long, connection lost, busy, disk full, read-only); empty for
// the rest, whose engine text then stands alone.
QString StatementFailureLead(TSqlDialect::Engine engine, const QString& nativeCode,
                             const QString& engineText);

// Why a connection could not be opened, in Chinese; the driver's text follows it as the detail.
QString ConnectFailureLead(TSqlDialect::Engine engine, const QString& driverText);

// The engine's own words of an error, whichever of its texts it filled.
QString EngineMessage(const QSqlError& error);
// The engine's words of a failed statement, led by the sentence above when there is one.
QString StatementFailureText(TSqlDialect::Engine engine, const QSqlError& error);
