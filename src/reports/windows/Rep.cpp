/*
 * Runs one print command's reports. A TRep gathers data sets and variables into a TReportSources,
 * and Load picks a stored or generated template. Preview and Design then work on that template,
 * both ending in modal windows. Preparation runs under a progress dialog whose cancel stops the
 * preview, and while the designer runs a scope guard lowers stay-on-top windows and restores them
 * however Design ends.
 */
#include "Rep.h"

#include "ReportDesignerFrm.h"
#include "ReportEngine.h"
#include "ReportPreviewFrm.h"
#include "ReportProgressDlg.h"
#include "ReportStore.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// Windows kept above the others would cover the modal designer; they give up that place while it
// runs and take it back afterwards, also when the designer fails.
class TTopWindowsLowered
{
public:
    TTopWindowsLowered()
    {
        // Only visible stay-on-top windows are lowered, so hidden windows keep their flag
        // untouched.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
                FWindows.append(window);
                SetOnTop(window, false);
            }
        }
    }
    ~TTopWindowsLowered()
    {
        // A QPointer becomes null when its window is destroyed in the meantime, so such windows
        // are skipped rather than touched.
        for (const QPointer<QWidget>& window : std::as_const(FWindows)) {
            if (window)
                SetOnTop(window, true);
        }
    }
    TTopWindowsLowered(const TTopWindowsLowered&) = delete;
    TTopWindowsLowered& operator=(const TTopWindowsLowered&) = delete;

private:
    static void SetOnTop(QWidget* window, bool onTop)
    {
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        // Changing a flag hides a shown window.
        window->show();
    }

    QList<QPointer<QWidget>> FWindows;
};

} // namespace

TRep::TRep() = default;

TRep::~TRep()
{
    ClearDataSets();
}

void TRep::AddVariable(const QString& name, const QString& value)
{
    if (name.isEmpty())
        return;
    // Variables are appended, so adding the same name twice keeps both entries.
    FSources.Variables.append({name, value.isEmpty() ? QStringLiteral(" ") : value});
}

void TRep::AddDataSet(const QString& name, const TDataSet* dataSet)
{
    FSources.DataSets.append({name, dataSet});
}

void TRep::AddDataSets(const QList<TDataSet*>& dataSets)
{
    for (qsizetype i = 0; i < dataSets.size(); ++i)
        AddDataSet(QStringLiteral("d%1").arg(i), dataSets[i]);
}

void TRep::ClearDataSets()
{
    FSources.DataSets.clear();
    FSources.Columns.clear();
}

TReportTemplate TRep::DefaultTemplate() const
{
    // A default set through SetDefaultTemplate wins; otherwise the layout is generated from the
    // sources and the caption.
    return FDefault.IsEmpty() ? DefaultLayout(FSources, FCaption) : FDefault;
}

void TRep::Load(int id)
{
    FTemplate = {};
    FTag = id;
    // DefaultReportId never reaches the store. Its empty xml leads straight to the generated
    // layout below.
    const QByteArray xml = id == DefaultReportId ? QByteArray() : TReportStore::LoadTemplate(id);
    QString error;
    if (!xml.isEmpty() && !TReportTemplate::FromXml(xml, FTemplate, error)) {
        ShowInfo(QStringLiteral("报表样式无法读取,改用默认样式:\r\n%1").arg(error));
        // A template that failed to parse is reset to empty, so the fallback below applies to it.
        FTemplate = {};
    }
    if (FTemplate.IsEmpty())
        FTemplate = DefaultTemplate();
}

int TRep::NewReport(const QString& title, int groupId)
{
    return TReportStore::NewReport(title, groupId);
}

void TRep::DeleteReport(int id)
{
    TReportStore::DeleteReport(id);
}

void TRep::RenameReport(int id, const QString& title)
{
    TReportStore::RenameReport(id, title);
}

void TRep::Preview(int id)
{
    Load(id);
    PreviewTemplate(FTemplate);
}

void TRep::Design(int id)
{
    Load(id);
    // The guard lives until Design returns, so the lowered windows come back both after the
    // designer closes and when it throws.
    const TTopWindowsLowered lowered;
    TReportDesignerFrm designer(FTemplate, FTag, FSources, FOwner);
    // The designer previews through this TRep, which outlives it, so the preview uses the same
    // sources and owner.
    designer.OnPreview = [this](const TReportTemplate& report) { PreviewTemplate(report); };
    ExecModal(designer);
    // The designer's current template is kept even when it is unsaved, so a later preview through
    // this TRep shows the last edits.
    FTemplate = designer.CurrentTemplate();
}

bool TRep::Prepare(const TReportTemplate& report, TPreparedReport& result) const
{
    TReportProgressDlg progress(FOwner, QStringLiteral("正在生成报表..."));
    result = PrepareReport(report, FSources, progress.PrepareCallback());
    // The result is filled in either way, so callers must check the return value before using it.
    return !progress.Cancelled();
}

void TRep::PreviewTemplate(const TReportTemplate& report) const
{
    TPreparedReport prepared;
    if (!Prepare(report, prepared))
        return;
    TReportPreviewFrm preview(std::move(prepared), FOwner);
    ExecModal(preview);
}
