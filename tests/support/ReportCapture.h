#pragma once

#include "ReportPreviewFrm.h"
#include "ReporterFrm.h"
#include "TestWidgets.h"
#include "WidgetPrompter.h"

#include <QListWidget>
#include <QProcess>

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

// The pages of a PDF file as pdfinfo counts them; -1 when it cannot tell.
inline int PdfPageCount(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished())
        return -1;
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(u"Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}
