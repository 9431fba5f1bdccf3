#pragma once

#include "AFrm.h"
#include "DataImporter.h"
#include "ExcelTable.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class TqxDBGrid;

// "导入": the four pages that take rows from a workbook into an importer. The file page names the
// workbook (and the importer's example), the worksheet page previews a sheet, the mapping page
// chooses a sheet column for each target field, the confirmation page shows every row with what
// storing it will do or why it cannot be stored; the rows are stored there, all or none.
class TDataImportFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TDataImportFrm(TDataImporter& importer, QWidget* owner = nullptr);

    // Runs the wizard modally; true when the rows were stored.
    static bool Execute(TDataImporter& importer, QWidget* owner = nullptr);

    int PageIndex() const;
    TExcelTable& Workbook() { return FWorkbook; }

    // The buttons' commands.
    void PriorPage();
    void NextPage();
    void Commit();
    void DeleteSelected();
    // While a step runs, closing only stops it.
    void reject() override;

private:
    QWidget* BuildFilePage();
    QWidget* BuildTablePage();
    QWidget* BuildFieldsPage();
    QWidget* BuildDonePage();
    void ShowPage(int index);

    void ChooseFile();
    void OpenExample();
    bool OpenWorkbook();
    // Loads the sheet into the preview; false (after telling why) when it cannot be read.
    bool LoadSheet(const QString& name);
    void ShowMapping();
    QList<TImportMapping> ChosenMapping() const;
    void ShowResultColumns(const QList<TImportMapping>& mapping);
    bool FillRows();
    void Recheck();
    void ShowIssues();
    void GoToIssue();
    void UpdateExistingChanged(bool update);

    // Runs a long step with the bar and "停止"; false when it was stopped or failed (the user has been
    // told).
    bool RunWithProgress(QProgressBar* bar, const std::function<void(const TImportProgress&)>& step,
                         const QString& stoppedText = QStringLiteral("操作已停止."));

    TDataImporter& FImporter;
    TExcelTable FWorkbook;
    QList<TImportMapping> FMapping;
    bool FRunning = false;
    bool FStopRequested = false;

    QStackedWidget* FPages;
    QWidget* pnlExcel1;
    QWidget* pnlTable1;
    QWidget* pnlFields1;
    QWidget* pnlDone1;
    QLineEdit* edtExcelFile1;
    QLineEdit* edtExample1;
    QComboBox* cmbTables1;
    TqxDBGrid* SourceDBGrid1;
    QTableWidget* ValueListEditor1;
    QProgressBar* ProgressBar0;
    QProgressBar* ProgressBar1;
    QProgressBar* ProgressBar2;
    TqxDBGrid* DBGrid1;
    QCheckBox* chkUpdateExisting1;
    QLabel* lblSummary1;
    QListWidget* lstIssues1;
    QPushButton* btnPrior1;
    QPushButton* btnNext1;
    QPushButton* btnOk1;
    QPushButton* btnCancel1;
    QPushButton* btnStop1;
};
