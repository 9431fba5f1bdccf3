#pragma once

#include "ReportPages.h"
#include "ReportSources.h"
#include "ReportTemplate.h"

#include <QList>
#include <QString>

class QWidget;
class TDataSet;

// Runs the reports of one print command: the caller's data sets and the report variables, the
// definition loaded last, its preview and its designer.
class TRep
{
public:
    // The generated "默认样式" entry of a group without definitions.
    static constexpr int DefaultReportId = 0;

    TRep();
    virtual ~TRep();
    TRep(const TRep&) = delete;
    TRep& operator=(const TRep&) = delete;

    // Nothing for an empty name; an empty value is kept as one space, so the cell still prints.
    void AddVariable(const QString& name, const QString& value);
    void AddDataSet(const QString& name, const TDataSet* dataSet);
    // Named "d0", "d1", ... in the order given.
    void AddDataSets(const QList<TDataSet*>& dataSets);
    void ClearDataSets();
    // The window grid's columns of d0, which the generated layout prints.
    void SetColumns(const QList<TPrintedColumn>& columns) { FSources.Columns = columns; }
    const TReportSources& Sources() const { return FSources; }

    // The print command's window caption, the title of the generated layout.
    void SetCaption(const QString& caption) { FCaption = caption; }
    const QString& Caption() const { return FCaption; }
    // The layout of "默认样式" and of definitions never designed, for groups that print something
    // other than the generated list; empty keeps the generated list.
    void SetDefaultTemplate(const TReportTemplate& report) { FDefault = report; }
    TReportTemplate DefaultTemplate() const;

    // Reads the stored template of a definition; one never designed (and DefaultReportId) gets the
    // generated layout. Tag() keeps the id for the designer's save.
    void Load(int id);
    int Tag() const { return FTag; }
    const TReportTemplate& Template() const { return FTemplate; }
    void SetTemplate(const TReportTemplate& report) { FTemplate = report; }

    static int NewReport(const QString& title, int groupId);
    static void DeleteReport(int id);
    static void RenameReport(int id, const QString& title);

    virtual void Preview(int id);
    virtual void Design(int id);

    // Lays the template out over the sources; long reports show a progress dialog that can be
    // cancelled. False when the user cancelled.
    bool Prepare(const TReportTemplate& report, TPreparedReport& result) const;
    // Prepares and shows the template in the preview window (modal).
    void PreviewTemplate(const TReportTemplate& report) const;

    void SetOwner(QWidget* owner) { FOwner = owner; }
    QWidget* Owner() const { return FOwner; }

private:
    TReportSources FSources;
    TReportTemplate FTemplate;
    TReportTemplate FDefault;
    QString FCaption;
    int FTag = DefaultReportId;
    QWidget* FOwner = nullptr;
};
