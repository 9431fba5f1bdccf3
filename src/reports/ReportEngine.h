#pragma once

#include "ReportPages.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <functional>

// Called as pages are made; returning false cancels the preparation.
using TReportProgress = std::function<bool(int pagesDone, int rowsDone, int rowsTotal)>;

// Lays the template out over the sources: bands placed by kind, page breaks, repeated headers,
// stretched bands, groups, master-detail, aggregates, page numbers. An expression that cannot be
// evaluated prints as an error text in its cell. Empty result when cancelled.
TPreparedReport PrepareReport(const TReportTemplate& report, const TReportSources& sources,
                              const TReportProgress& progress = {});

// The layout a group without stored templates prints with: a title from the company and the
// caption, the visible columns of d0 with their labels and widths (landscape when they do not fit
// portrait), the one-row conditions of d1 above the table, page numbers and the print date. A
// single row in d0 gives a form of label/value pairs in two columns instead.
TReportTemplate DefaultLayout(const TReportSources& sources, const QString& caption);
