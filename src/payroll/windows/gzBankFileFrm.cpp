/*
 * Shows how a sheet's rows would be written as the bank's payroll file and writes them. The
 * constructor builds FFile from the rows in the stored format, then builds the controls, shows
 * that format in them and shows FFile's summary. After that, each change to the column list, the
 * delimiter, the encoding or the header box calls Refresh. Refresh reads Format() back from the
 * controls and rebuilds FFile from the same rows, so the summary and the problem table match the
 * file accept() would write. accept() stores the format only after a successful write, and Execute
 * runs the dialog modally.
 */
#include "gzBankFileFrm.h"

#include "ProgramHome.h"
#include "WidgetPrompter.h"
#include "gzAccountableSet.h"
#include "qxLib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Item data role that holds each list entry's TgzBankColumn as an int; Format() reads the column
// back from it, not from the caption.
constexpr int ColumnRole = Qt::UserRole;

// The bank needs the account and the amount on every line; the other columns are optional.
bool IsRequired(TgzBankColumn column)
{
    // Required columns get no user-checkable flag in ShowFormat, and Format() puts them in the
    // file whatever their check state.
    return column == TgzBankColumn::BankId || column == TgzBankColumn::Amount;
}

// The columns the list offers. This order is used for the columns a stored format leaves out.
const QList<TgzBankColumn>& AllColumns()
{
    static const QList<TgzBankColumn> columns = {TgzBankColumn::BankId, TgzBankColumn::Name,
                                                 TgzBankColumn::Amount, TgzBankColumn::IdCode};
    return columns;
}

} // namespace

// Passes RgzBankFileFormat::Load() to the private constructor, so the window opens with the stored
// format.
TgzBankFileFrm::TgzBankFileFrm(const TDataSet& rows, int year, int month, QWidget* owner)
    : TgzBankFileFrm(rows, year, month, RgzBankFileFormat::Load(), owner)
{
}

// The rows are read once, in the stored format, before the controls show that format.
TgzBankFileFrm::TgzBankFileFrm(const TDataSet& rows, int year, int month, const RgzBankFileFormat& format,
                               QWidget* owner)
    : TADlgFrm(owner), FRows(rows), FYear(year), FMonth(month), FFile(rows, format)
{
    // BuildControls must run before ShowFormat and ShowFile, which use its widgets. FFile already
    // matches the format here, so ShowFormat blocks the signals that would call Refresh.
    setObjectName(QStringLiteral("gzBankFileFrm"));
    setWindowTitle(QStringLiteral("代发工资文件"));
    OkBtn1()->setText(QStringLiteral("保存文件..."));
    HelpBtn1()->hide();
    BuildControls();
    ShowFormat(format);
    ShowFile();
}

void TgzBankFileFrm::BuildControls()
{
    lstColumns1 = new QListWidget(ClientArea());
    lstColumns1->setObjectName(QStringLiteral("lstColumns1"));
    lstColumns1->setFixedSize(160, 96);
    auto* up = new QPushButton(QStringLiteral("上移"), ClientArea());
    up->setObjectName(QStringLiteral("btnUp1"));
    connect(up, &QPushButton::clicked, this, [this] { MoveColumn(-1); });
    auto* down = new QPushButton(QStringLiteral("下移"), ClientArea());
    down->setObjectName(QStringLiteral("btnDown1"));
    connect(down, &QPushButton::clicked, this, [this] { MoveColumn(1); });
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addWidget(lstColumns1);
    columns->addLayout(moves);
    columns->addStretch();

    cmbDelimiter1 = new QComboBox(ClientArea());
    cmbDelimiter1->setObjectName(QStringLiteral("cmbDelimiter1"));
    // Each item keeps its delimiter character as a one-character string; Format() takes its first
    // character.
    for (QChar delimiter : RgzBankFileFormat::Delimiters())
        cmbDelimiter1->addItem(RgzBankFileFormat::DelimiterCaption(delimiter), QString(delimiter));
    cmbEncoding1 = new QComboBox(ClientArea());
    cmbEncoding1->setObjectName(QStringLiteral("cmbEncoding1"));
    // Index 0 is GBK and index 1 is UTF-8. ShowFormat and Format() both rely on this order.
    cmbEncoding1->addItems({QStringLiteral("GBK"), QStringLiteral("UTF-8")});
    chkHeader1 = new QCheckBox(QStringLiteral("第一行为标题"), ClientArea());
    chkHeader1->setObjectName(QStringLiteral("chkHeader1"));

    auto* format = new QGroupBox(QStringLiteral("文件格式"), ClientArea());
    auto* formatLayout = new QFormLayout(format);
    formatLayout->addRow(QStringLiteral("列(勾选并排序):"), columns);
    formatLayout->addRow(QStringLiteral("分隔符:"), cmbDelimiter1);
    formatLayout->addRow(QStringLiteral("编码:"), cmbEncoding1);
    formatLayout->addRow(QString(), chkHeader1);

    lblSummary1 = new QLabel(ClientArea());
    lblSummary1->setObjectName(QStringLiteral("lblSummary1"));
    lblProblems1 = new QLabel(ClientArea());
    lblProblems1->setObjectName(QStringLiteral("lblProblems1"));
    grdProblems1 = new QTableWidget(0, 3, ClientArea());
    grdProblems1->setObjectName(QStringLiteral("grdProblems1"));
    grdProblems1->setHorizontalHeaderLabels(
        {QStringLiteral("姓名"), QStringLiteral("工资帐号"), QStringLiteral("原因")});
    grdProblems1->horizontalHeader()->setStretchLastSection(true);
    grdProblems1->verticalHeader()->hide();
    grdProblems1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdProblems1->setMinimumSize(520, 160);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(format);
    layout->addWidget(lblSummary1);
    layout->addWidget(lblProblems1);
    layout->addWidget(grdProblems1);

    // itemChanged fires on check changes too, so ticking a column rebuilds the file like the other
    // controls do.
    connect(lstColumns1, &QListWidget::itemChanged, this, &TgzBankFileFrm::Refresh);
    connect(cmbDelimiter1, &QComboBox::currentIndexChanged, this, &TgzBankFileFrm::Refresh);
    connect(cmbEncoding1, &QComboBox::currentIndexChanged, this, &TgzBankFileFrm::Refresh);
    connect(chkHeader1, &QCheckBox::toggled, this, &TgzBankFileFrm::Refresh);
}

void TgzBankFileFrm::ShowFormat(const RgzBankFileFormat& format)
{
    const QSignalBlocker blocker(lstColumns1);
    lstColumns1->clear();
    // Stored columns come first in stored order, then the rest unchecked. For example, stored
    // {Amount, BankId} gives the list Amount, BankId, Name, IdCode, with only the first two
    // checked.
    QList<TgzBankColumn> order = format.Columns;
    for (TgzBankColumn column : AllColumns()) {
        if (!order.contains(column))
            order.append(column);
    }
    for (TgzBankColumn column : order) {
        auto* item = new QListWidgetItem(RgzBankFileFormat::Caption(column), lstColumns1);
        item->setData(ColumnRole, int(column));
        // A required column missing from the stored format shows unchecked but can't be ticked;
        // Format() adds it anyway.
        item->setCheckState(format.Columns.contains(column) ? Qt::Checked : Qt::Unchecked);
        if (IsRequired(column))
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
    lstColumns1->setCurrentRow(0);
    const QSignalBlocker delimiterBlocker(cmbDelimiter1);
    // The combo items were added in Delimiters() order, so the list index is the combo index.
    cmbDelimiter1->setCurrentIndex(int(RgzBankFileFormat::Delimiters().indexOf(format.Delimiter)));
    const QSignalBlocker encodingBlocker(cmbEncoding1);
    cmbEncoding1->setCurrentIndex(format.Gbk ? 0 : 1);
    const QSignalBlocker headerBlocker(chkHeader1);
    chkHeader1->setChecked(format.Header);
}

RgzBankFileFormat TgzBankFileFrm::Format() const
{
    RgzBankFileFormat format;
    // Starts from an empty column list, so only the list entries decide the columns, in list
    // order.
    format.Columns.clear();
    for (int i = 0; i < lstColumns1->count(); ++i) {
        const QListWidgetItem* item = lstColumns1->item(i);
        const auto column = TgzBankColumn(item->data(ColumnRole).toInt());
        if (item->checkState() == Qt::Checked || IsRequired(column))
            format.Columns.append(column);
    }
    format.Delimiter = cmbDelimiter1->currentData().toString().at(0);
    format.Gbk = cmbEncoding1->currentIndex() == 0;
    format.Header = chkHeader1->isChecked();
    return format;
}

void TgzBankFileFrm::MoveColumn(int step)
{
    const int row = lstColumns1->currentRow();
    const int target = row + step;
    // Does nothing when there is no current row or the move would pass either end of the list.
    if (row < 0 || target < 0 || target >= lstColumns1->count())
        return;
    {
        // The blocker keeps takeItem and insertItem from triggering Refresh through itemChanged;
        // Refresh runs once after the move.
        const QSignalBlocker blocker(lstColumns1);
        lstColumns1->insertItem(target, lstColumns1->takeItem(row));
        lstColumns1->setCurrentRow(target);
    }
    Refresh();
}

void TgzBankFileFrm::Refresh()
{
    // FRows is a reference to the caller's data set, so that set must outlive the window; Execute
    // keeps the window local to its call.
    FFile = TgzBankFile(FRows, Format());
    ShowFile();
}

void TgzBankFileFrm::ShowFile()
{
    lblSummary1->setText(QStringLiteral("将写入 %1 人, 合计 %2 元.")
                             .arg(FFile.LineCount())
                             .arg(TgzBankFile::AmountText(FFile.TotalCents())));
    const QList<RgzBankProblem>& problems = FFile.Problems();
    lblProblems1->setText(problems.isEmpty()
                              ? QStringLiteral("没有不能写入的记录.")
                              : QStringLiteral("以下 %1 人不能写入文件:").arg(problems.size()));
    // Setting the row count drops surplus rows; the loop replaces every remaining cell.
    grdProblems1->setRowCount(int(problems.size()));
    for (int row = 0; row < problems.size(); ++row) {
        const RgzBankProblem& problem = problems[row];
        grdProblems1->setItem(row, 0, new QTableWidgetItem(problem.Name));
        grdProblems1->setItem(row, 1, new QTableWidgetItem(problem.BankId));
        grdProblems1->setItem(row, 2, new QTableWidgetItem(problem.Reason));
    }
    grdProblems1->resizeColumnToContents(0);
    grdProblems1->resizeColumnToContents(1);
}

QString TgzBankFileFrm::SuggestedFile() const
{
    return HomeFile(QStringLiteral("代发工资%1年%2月.txt").arg(FYear).arg(FMonth));
}

void TgzBankFileFrm::accept()
{
    // Nothing to write: the window stays open.
    if (FFile.LineCount() == 0) {
        ShowInfo(QStringLiteral("没有可以写入文件的记录."));
        return;
    }
    // Writing with rows left out needs a yes; a no keeps the window open for format changes.
    if (!FFile.Problems().isEmpty() &&
        !ShowQuestion(QStringLiteral("有 %1 人不能写入文件(原因见列表),\r\n确定只写入其余 %2 人吗?")
                          .arg(FFile.Problems().size())
                          .arg(FFile.LineCount())))
        return;
    const QString path = Prompter().SaveFileName(QStringLiteral("代发工资文件"), SuggestedFile(),
                                                 QStringLiteral("文本文件 (*.txt *.csv);;所有文件 (*)"));
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    QString error;
    if (!FFile.Write(path, error)) {
        ShowInfo(error);
        return;
    }
    // The format is stored only after the file was written, so a failed write leaves the stored
    // format as it was.
    Format().Save();
    ShowInfo(QStringLiteral("代发工资文件已保存:\r\n%1\r\n共 %2 人, 合计 %3 元.")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(FFile.LineCount())
                 .arg(TgzBankFile::AmountText(FFile.TotalCents())));
    TADlgFrm::accept();
}

bool TgzBankFileFrm::Execute(const TDataSet& rows, int year, int month, QWidget* owner)
{
    // With no rows the window never opens and the result is false.
    if (rows.IsEmpty()) {
        ShowInfo(QStringLiteral("没有可以写入文件的记录."));
        return false;
    }
    TgzBankFileFrm window(rows, year, month, owner);
    return ExecModal(window) == QDialog::Accepted;
}

bool TgzBankFileFrm::Execute(const TgzAccountableSet& sheet, QWidget* owner)
{
    // Year and month for the suggested file name come from the sheet's month.
    return Execute(sheet.DataSet(), sheet.Month().YearX, sheet.Month().MonthX, owner);
}
