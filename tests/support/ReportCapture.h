#pragma once

#include "ReportPreviewFrm.h"
#include "ReporterFrm.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QListWidget>

// What a print command showed: the report group its chooser was opened for, and the texts on the
// first page of the preview of the group's first report.
struct TPrintedReport
{
    int Group = 0;
    QStringList Texts;

    // Those of the texts that are among wanted, in the order printed, each followed by "|".
    QString Among(const QStringList& wanted) const
    {
        QString found;
        for (const QString& text : Texts) {
            if (wanted.contains(text))
                found += text + u'|';
        }
        return found;
    }
};

// Answers the report chooser with its first report and closes the preview, recording both in
// printed. The caller removes the hook.
inline void CapturePrinting(TPrintedReport& printed)
{
    SetModalHook([&printed](QDialog& dialog) {
        if (auto* preview = qobject_cast<TReportPreviewFrm*>(&dialog)) {
            for (const TPageItem& item : preview->Report().Pages.first().Items)
                printed.Texts << item.Text;
            return int(QDialog::Rejected);
        }
        printed.Group = static_cast<TReporterFrm&>(dialog).GroupId();
        QListWidget* reports = Child<QListWidget>(dialog, "ListBox1");
        emit reports->itemDoubleClicked(reports->item(0));
        return dialog.result();
    });
}
