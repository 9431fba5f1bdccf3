#pragma once

#include "ADlgFrm.h"
#include "gzBankFile.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;
class TgzAccountableSet;

// "代发工资文件": the net pay of a sheet's rows as the bank's payroll file. The format (columns
// in order, delimiter, header row, encoding) starts as stored and is stored again when a file was
// written; the window shows the lines and the sum the file will hold and lists every row left out
// with the reason. Writing with rows left out needs the user's consent.
class TgzBankFileFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TgzBankFileFrm(const TDataSet& rows, int year, int month, QWidget* owner = nullptr);

    RgzBankFileFormat Format() const;
    const TgzBankFile& File() const { return FFile; }
    // "保存文件...": asks for the file name and writes; closes once written.
    void accept() override;

    // Runs the window modally; true when a file was written.
    static bool Execute(const TDataSet& rows, int year, int month, QWidget* owner = nullptr);
    // The same for the rows of the sheet window's current tab.
    static bool Execute(const TgzAccountableSet& sheet, QWidget* owner = nullptr);

private:
    TgzBankFileFrm(const TDataSet& rows, int year, int month, const RgzBankFileFormat& format,
                   QWidget* owner);
    void BuildControls();
    void ShowFormat(const RgzBankFileFormat& format);
    void MoveColumn(int step);
    // Reads the rows again in the chosen format and shows the result.
    void Refresh();
    // The line count, the sum and the rows left out of the file as it is.
    void ShowFile();
    QString SuggestedFile() const;

    const TDataSet& FRows;
    int FYear;
    int FMonth;
    TgzBankFile FFile;
    QListWidget* lstColumns1;
    QComboBox* cmbDelimiter1;
    QComboBox* cmbEncoding1;
    QCheckBox* chkHeader1;
    QLabel* lblSummary1;
    QLabel* lblProblems1;
    QTableWidget* grdProblems1;
};
