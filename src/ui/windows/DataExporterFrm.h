#pragma once

#include "AFrm.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class TDataSet;

// "导出...": writes the rows of a data set, as loaded (filter and sort), to a text, Excel, HTML or
// CSV file with the columns the user picks, in the order he gives them.
class TDataExporterFrm : public TaFrm
{
    Q_OBJECT
    Q_PROPERTY(QString SelectedFields READ SelectedFields WRITE SetSelectedFields)

public:
    enum TFormat
    {
        NoFormat = -1,
        TextFormat,
        ExcelFormat,
        HtmlFormat,
        CsvFormat
    };

    explicit TDataExporterFrm(TDataSet& dataSet, QWidget* owner = nullptr);

    // The chosen captions, one per line; writing moves each named available caption to the chosen list.
    QString SelectedFields() const;
    void SetSelectedFields(const QString& captions);

    TFormat Format() const;
    // The save dialog's filter and default extension follow the format.
    QString FileFilter() const;
    QString DefaultExtension() const;

    // Runs the checks, asks before overwriting and writes the file; the dialog stays open when a
    // check fails, the user declines or the file cannot be written.
    void accept() override;

private:
    QWidget* NewColumnsPage();
    QWidget* NewOutputPage();
    QPushButton* NewButton(QWidget* parent, const char* name, const QString& text);
    void FillAvailable();

    void MoveItem(QListWidget* from, QListWidget* to);
    void MoveChosen(int distance);
    void UpdateButtons();
    void ShowPage(int page);
    void NextClick();
    void PriorClick();
    void FormatClick(int format);
    void BrowseClick();

    bool CheckInput();
    QString TargetPath() const;
    bool Export(const QString& path);

    TDataSet& FDataSet;
    QTabWidget* PageControl1;
    QListWidget* ListBox1;
    QListWidget* ListBox2;
    QPushButton* btnAdd1;
    QPushButton* btnRemove1;
    QPushButton* btnUp1;
    QPushButton* btnDown1;
    QGroupBox* RadioGroup1;
    QButtonGroup* FFormatButtons;
    QLineEdit* edtFileName1;
    QPushButton* btnBrowse1;
    QPushButton* btnPrior1;
    QPushButton* btnNext1;
    QPushButton* btnCancel1;
};

// The grids' "导出" command, after their right check: runs the wizard on the data set.
void ExportDataSet(TDataSet& dataSet, QWidget* owner);
