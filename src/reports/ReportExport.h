#pragma once

#include "ReportPages.h"

#include <functional>

// Each export writes the prepared pages as they are drawn in the preview. Progress is called per
// page; returning false cancels and removes what was written. False, with the reason in Chinese in
// error, when the file cannot be written.
using TExportProgress = std::function<bool(int pagesDone, int pagesTotal)>;

// PDF with the fonts embedded, so the text stays searchable.
bool ExportPdf(const TPreparedReport& report, const QString& fileName, QString& error,
               const TExportProgress& progress = {});
// One picture per page: "name.png" gives "name_1.png", "name_2.png", ... (format from the
// extension: png or jpg/jpeg). The files written are added to written.
bool ExportImages(const TPreparedReport& report, const QString& fileName, double dotsPerInch,
                  QStringList& written, QString& error, const TExportProgress& progress = {});
// One worksheet cell per text item, rows by vertical position, columns by horizontal position.
bool ExportXlsx(const TPreparedReport& report, const QString& fileName, QString& error,
                const TExportProgress& progress = {});
// OpenDocument text: one table per page, its rows by vertical position.
bool ExportOdt(const TPreparedReport& report, const QString& fileName, QString& error,
               const TExportProgress& progress = {});
