#pragma once

#include <QByteArray>
#include <QString>

// The report table: definitions (number, group, title) and their stored templates. Database
// errors raise EDatabaseError.
namespace TReportStore {
// The stored template of a definition; empty for one never designed or missing.
QByteArray LoadTemplate(int id);
// Id = 1 + the largest Id (numbers shared by all groups); returns the new Id.
int NewReport(const QString& title, int groupId);
void DeleteReport(int id);
void RenameReport(int id, const QString& title);
// Updates the row's template, or inserts a row with only the Id and the template when the
// definition was deleted meanwhile.
void SaveTemplate(int id, const QByteArray& xml);
} // namespace TReportStore
