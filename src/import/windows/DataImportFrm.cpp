/*
 * Builds and drives a four-page wizard that takes rows from a workbook into the importer: choose
 * the file, preview a sheet, map sheet columns to target fields, then confirm and store. The Next
 * and Prior commands move through a stacked widget, and each forward step does its work (opening
 * the workbook, building the mapping, filling and checking rows) before the page changes, so a
 * failed step leaves the user on the same page. Every long step goes through RunWithProgress,
 * which disables the wizard buttons, shows a bar with the stop button, and turns the importer's
 * exceptions into a message. FRunning makes the commands and closing ignore the user while a step
 * runs. On the confirmation page the grid edits the importer's rows directly, and every edit,
 * deletion or option change reruns the check and refreshes the summary and issue list.
 */
#include "DataImportFrm.h"

#include "DataSetModel.h"
#include "ImportError.h"
#include "TableExport.h"
#include "WidgetPrompter.h"
#include "qxDBGrid.h"
#include "qxLib.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Widths handed to the grids for preview columns, result columns and the state column on the
// confirmation page.
constexpr int PreviewColumnWidth = 80;
constexpr int ResultColumnWidth = 100;
constexpr int StateColumnWidth = 220;
// More problems than this are counted, not listed.
constexpr int ListedIssues = 2000;

// Row backgrounds on the confirmation page, chosen by the cell styler in BuildDonePage from the
// text of the importer's state field.
const QColor ErrorRowColor(255, 214, 214);
const QColor WarningRowColor(255, 243, 200);
const QColor UpdateRowColor(214, 232, 255);

// Captions wrap their text; bold ones also get a 16-pixel font and serve as page headings.
QLabel* Caption(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        font.setPixelSize(16);
        label->setFont(font);
    }
    return label;
}

// Bars start hidden at zero; RunWithProgress shows one only while its step runs.
QProgressBar* Bar(const char* name, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setValue(0);
    bar->setVisible(false);
    return bar;
}

// With auto-default off, a focused wizard button does not become the dialog's default button.
QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TDataImportFrm::TDataImportFrm(TDataImporter& importer, QWidget* owner) : TaFrm(owner), FImporter(importer)
{
    setObjectName(QStringLiteral("DataImportFrm"));
    setWindowTitle(QStringLiteral("导入"));
    setSizeGripEnabled(true);
    // Pages are added in the order 0 to 3, which are the indices that PriorPage, NextPage and
    // UpdateExistingChanged test.
    FPages = new QStackedWidget(this);
    FPages->addWidget(pnlExcel1 = BuildFilePage());
    FPages->addWidget(pnlTable1 = BuildTablePage());
    FPages->addWidget(pnlFields1 = BuildFieldsPage());
    FPages->addWidget(pnlDone1 = BuildDonePage());

    ProgressBar0 = Bar("ProgressBar0", this);
    btnStop1 = Button("btnStop1", QStringLiteral("停止"), this);
    btnStop1->setVisible(false);
    btnPrior1 = Button("btnPrior1", QStringLiteral("上一步(&P)"), this);
    btnNext1 = Button("btnNext1", QStringLiteral("下一步(&N)"), this);
    btnOk1 = Button("btnOk1", QStringLiteral("确定"), this);
    btnCancel1 = Button("btnCancel1", QStringLiteral("取消"), this);
    // Stop only raises the flag; the progress callback in RunWithProgress reports it to the
    // running step at its next progress call.
    connect(btnStop1, &QPushButton::clicked, this, [this] { FStopRequested = true; });
    connect(btnPrior1, &QPushButton::clicked, this, &TDataImportFrm::PriorPage);
    connect(btnNext1, &QPushButton::clicked, this, &TDataImportFrm::NextPage);
    connect(btnOk1, &QPushButton::clicked, this, &TDataImportFrm::Commit);
    connect(btnCancel1, &QPushButton::clicked, this, &TDataImportFrm::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar0, 1);
    buttons->addWidget(btnStop1);
    buttons->addStretch();
    buttons->addWidget(btnPrior1);
    buttons->addWidget(btnNext1);
    buttons->addWidget(btnOk1);
    buttons->addWidget(btnCancel1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // edtExample1 is created by BuildFilePage, so this must come after the pages are built.
    edtExample1->setText(FImporter.ExampleFile());
    resize(780, 560);
    // Sets Prior, Next and Ok for the first page; before this the buttons' states match no page.
    ShowPage(0);
}

bool TDataImportFrm::Execute(TDataImporter& importer, QWidget* owner)
{
    // The window lives only for this call; accept() in Commit is the only path shown that yields
    // Accepted.
    TDataImportFrm window(importer, owner);
    return ExecModal(window) == QDialog::Accepted;
}

QWidget* TDataImportFrm::BuildFilePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlExcel1"));
    edtExcelFile1 = new QLineEdit(page);
    edtExcelFile1->setObjectName(QStringLiteral("edtExcelFile1"));
    edtExample1 = new QLineEdit(page);
    edtExample1->setObjectName(QStringLiteral("edtExample1"));
    edtExample1->setReadOnly(true);
    QPushButton* browse = Button("btnBrowse1", QStringLiteral("..."), page);
    browse->setFixedWidth(32);
    QPushButton* open = Button("btnOpenExample1", QStringLiteral("打开"), page);
    connect(browse, &QPushButton::clicked, this, &TDataImportFrm::ChooseFile);
    connect(open, &QPushButton::clicked, this, &TDataImportFrm::OpenExample);

    auto* layout = new QGridLayout(page);
    layout->setColumnStretch(0, 1);
    layout->addWidget(Caption(QStringLiteral("欢迎使用数据导入向导。"), page, true), 0, 0, 1, 2);
    layout->setRowMinimumHeight(1, 24);
    layout->addWidget(Caption(QStringLiteral("请选择将要导入的 Excel 文件"), page), 2, 0, 1, 2);
    layout->addWidget(edtExcelFile1, 3, 0);
    layout->addWidget(browse, 3, 1);
    layout->setRowMinimumHeight(4, 24);
    layout->addWidget(Caption(QStringLiteral("您可以参照此 Excel 模版来制作源文件"), page), 5, 0, 1, 2);
    layout->addWidget(edtExample1, 6, 0);
    layout->addWidget(open, 6, 1);
    layout->setRowStretch(7, 1);
    return page;
}

QWidget* TDataImportFrm::BuildTablePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlTable1"));
    cmbTables1 = new QComboBox(page);
    cmbTables1->setObjectName(QStringLiteral("cmbTables1"));
    cmbTables1->setMinimumWidth(200);
    // activated fires only when the user picks an entry, not when LoadSheet calls setCurrentText,
    // so loading a sheet does not start a second load.
    connect(cmbTables1, &QComboBox::activated, this, [this] { LoadSheet(cmbTables1->currentText()); });
    SourceDBGrid1 = new TqxDBGrid(page);
    SourceDBGrid1->setObjectName(QStringLiteral("SourceDBGrid1"));
    SourceDBGrid1->SetTitleSort(false);
    // The preview is bound once to the workbook's table; each selected sheet refills that same
    // table.
    SourceDBGrid1->SetDataSet(&FWorkbook.Table());

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    top->addWidget(cmbTables1);
    top->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(SourceDBGrid1, 1);
    layout->addWidget(new QLabel(QStringLiteral("提示：以上是将要导入的数据，请检查是否有误。"), page));
    return page;
}

QWidget* TDataImportFrm::BuildFieldsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlFields1"));
    // Column 0 holds the target field labels and column 1 a combo box of sheet columns for each
    // row, both filled by ShowMapping.
    ValueListEditor1 = new QTableWidget(0, 2, page);
    ValueListEditor1->setObjectName(QStringLiteral("ValueListEditor1"));
    ValueListEditor1->setHorizontalHeaderLabels({QStringLiteral("目标字段"), QStringLiteral("源字段")});
    ValueListEditor1->horizontalHeader()->setStretchLastSection(true);
    ValueListEditor1->horizontalHeader()->resizeSection(0, 160);
    ValueListEditor1->verticalHeader()->setVisible(false);
    ValueListEditor1->verticalHeader()->setDefaultSectionSize(24);
    ValueListEditor1->setSelectionMode(QAbstractItemView::NoSelection);
    ProgressBar1 = Bar("ProgressBar1", page);

    auto* notes = new QGridLayout;
    notes->addWidget(Caption(QStringLiteral("目标字段"), page), 0, 0);
    notes->addWidget(Caption(QStringLiteral("是指本系统中该资料的项目名称(中文)"), page), 0, 1);
    notes->addWidget(Caption(QStringLiteral("源字段"), page), 1, 0);
    notes->addWidget(Caption(QStringLiteral("是指源文件中各列的标题名称"), page), 1, 1);
    notes->addWidget(Caption(QStringLiteral("请从源字段列表中选择相应的项目来匹配目标字段"), page), 2, 0, 1,
                     2);
    notes->addWidget(Caption(QStringLiteral("若没有对应的源字段,则将该源字段设为空白即可"), page), 3, 0, 1,
                     2);
    notes->addWidget(Caption(QStringLiteral("但是有些目标字段是必须的(粗体显示)"), page), 4, 0, 1, 2);
    notes->setColumnStretch(1, 1);
    notes->setRowStretch(5, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(ValueListEditor1, 3);
    body->addLayout(notes, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Caption(QStringLiteral("指定对应关系"), page, true));
    layout->addLayout(body, 1);
    layout->addWidget(ProgressBar1);
    return page;
}

QWidget* TDataImportFrm::BuildDonePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pnlDone1"));
    DBGrid1 = new TqxDBGrid(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSet(&FImporter.Rows());
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetReadOnly(false);
    // Rows are stored by the commit, not one by one.
    DBGrid1->SetBatchProc([] {});
    // The check writes into the state field. A text starting with the error word colours the row
    // red, one containing the reminder word yellow, one starting with the update word blue. Error
    // is tested first, so a row with an error and a reminder stays red. With no state field, rows
    // keep the grid's own style.
    DBGrid1->SetCellStyler([this](int row, const TField&, TCellStyle& style) {
        const TField* state = FImporter.StateField();
        if (!state)
            return;
        const QString text = FImporter.Rows().TextAt(state->Index(), row);
        if (text.startsWith(QStringLiteral("错误")))
            style.Background = ErrorRowColor;
        else if (text.contains(QStringLiteral("提醒")))
            style.Background = WarningRowColor;
        else if (text.startsWith(QStringLiteral("更新")))
            style.Background = UpdateRowColor;
    });
    // Each edit in the grid reruns the whole check, so the counts and issues always reflect the
    // edited rows.
    connect(DBGrid1, &TqxGrid::EditValueChanged, this, [this] { Recheck(); });
    QMenu* menu = DBGrid1->PopupMenuQx();
    // value(0) yields null on an empty menu, and inserting before null appends, so the new actions
    // still reach the menu.
    QAction* first = menu->actions().value(0);
    auto* remove = new QAction(QStringLiteral("删除"), DBGrid1);
    remove->setObjectName(QStringLiteral("DeleteAction1"));
    connect(remove, &QAction::triggered, this, &TDataImportFrm::DeleteSelected);
    auto* batch = new QAction(QStringLiteral("批量修改选中行的该栏值"), DBGrid1);
    batch->setObjectName(QStringLiteral("BatchUpdateAction1"));
    connect(batch, &QAction::triggered, this, [this] {
        DBGrid1->BatchUpdateClick();
        Recheck();
    });
    // Delete and batch update are placed ahead of the grid's own actions, with a separator between
    // the two groups.
    menu->insertAction(first, remove);
    menu->insertAction(first, batch);
    menu->insertSeparator(first);

    chkUpdateExisting1 = new QCheckBox(page);
    chkUpdateExisting1->setObjectName(QStringLiteral("chkUpdateExisting1"));
    chkUpdateExisting1->setText(FImporter.UpdateOption());
    chkUpdateExisting1->setToolTip(QStringLiteral("空白的单元格不会清除已有的资料"));
    // The option appears only when the importer gives a text for it.
    chkUpdateExisting1->setVisible(!FImporter.UpdateOption().isEmpty());
    connect(chkUpdateExisting1, &QCheckBox::toggled, this, &TDataImportFrm::UpdateExistingChanged);
    lblSummary1 = new QLabel(page);
    lblSummary1->setObjectName(QStringLiteral("lblSummary1"));
    lstIssues1 = new QListWidget(page);
    lstIssues1->setObjectName(QStringLiteral("lstIssues1"));
    lstIssues1->setMaximumHeight(110);
    // Both signals are connected, so a single click and keyboard activation both move to the row.
    connect(lstIssues1, &QListWidget::itemActivated, this, &TDataImportFrm::GoToIssue);
    connect(lstIssues1, &QListWidget::itemClicked, this, &TDataImportFrm::GoToIssue);
    ProgressBar2 = Bar("ProgressBar2", page);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("确认导入以下数据:"), page));
    top->addStretch();
    top->addWidget(chkUpdateExisting1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(lblSummary1);
    layout->addWidget(lstIssues1);
    layout->addWidget(ProgressBar2);
    return page;
}

int TDataImportFrm::PageIndex() const
{
    return FPages->currentIndex();
}

void TDataImportFrm::ShowPage(int index)
{
    FPages->setCurrentIndex(index);
    // The last page shows Ok in place of Next; Prior is disabled only on the first page.
    const bool last = index == FPages->count() - 1;
    btnPrior1->setEnabled(index > 0);
    btnNext1->setVisible(!last);
    btnOk1->setVisible(last);
}

void TDataImportFrm::ChooseFile()
{
    // The dialog starts in the folder of the path already typed; a cancelled dialog returns an
    // empty path and the field is left as it was.
    const QString path =
        Prompter().OpenFileName(QStringLiteral("打开"), QFileInfo(edtExcelFile1->text()).path(),
                                QStringLiteral("Excel文件(*.xls *.xlsx);;CSV 文件(*.csv)"));
    if (!path.isEmpty())
        edtExcelFile1->setText(path);
}

void TDataImportFrm::OpenExample()
{
    const QString path = edtExample1->text();
    if (path.isEmpty())
        return;
    FWorkbook.Close();
    OpenWithDesktop(path);
}

void TDataImportFrm::PriorPage()
{
    // Ignored while a step runs, as are NextPage, Recheck and Commit.
    if (FRunning)
        return;
    switch (PageIndex()) {
    case 3:
        // The rows are built again from the sheet on the way forward.
        FImporter.Rows().Cancel();
        FImporter.Rows().EmptyDataSet();
        ProgressBar1->setValue(0);
        break;
    default:
        break;
    }
    // max keeps the index at 0 when already on the first page.
    ShowPage(std::max(0, PageIndex() - 1));
}

void TDataImportFrm::NextPage()
{
    if (FRunning)
        return;
    switch (PageIndex()) {
    case 0:
        // OpenWorkbook moves to page 1 itself, and only when it succeeds.
        OpenWorkbook();
        break;
    case 1:
        // A table without fields means the chosen sheet was empty or could not be read.
        if (FWorkbook.Table().FieldCount() == 0) {
            ShowInfo(QStringLiteral("请选择一个有数据的工作表."));
            return;
        }
        ShowMapping();
        ShowPage(2);
        break;
    case 2:
        // FillRows has already told the user why it failed, so the page simply stays.
        if (FillRows())
            ShowPage(3);
        break;
    default:
        break;
    }
}

bool TDataImportFrm::OpenWorkbook()
{
    const QString path = edtExcelFile1->text().trimmed();
    // The path is trimmed first, so surrounding spaces do not make an existing file look missing.
    if (!QFileInfo(path).isFile()) {
        Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n源文件%1不存在,请检查.").arg(path),
                       TPrompter::Ok, TPrompter::Ok);
        edtExcelFile1->setFocus();
        return false;
    }
    try {
        // Closing first releases any workbook from an earlier attempt. Closing again on failure
        // leaves no partly opened workbook behind.
        FWorkbook.Close();
        FWorkbook.Open(path);
    } catch (const EImportError& e) {
        FWorkbook.Close();
        ShowInfo(e.Message());
        edtExcelFile1->setFocus();
        return false;
    }
    cmbTables1->clear();
    cmbTables1->addItems(FWorkbook.SheetNames());
    const bool loaded = LoadSheet(FWorkbook.SheetNames().first());
    // With other sheets to choose from, a first sheet that cannot be read does not stop the user.
    if (!loaded && FWorkbook.SheetNames().size() == 1)
        return false;
    ShowPage(1);
    return true;
}

bool TDataImportFrm::LoadSheet(const QString& name)
{
    // Keeps the combo box in step when the first sheet is loaded from OpenWorkbook.
    cmbTables1->setCurrentText(name);
    const bool loaded = RunWithProgress(
        ProgressBar0, [&](const TImportProgress& progress) { FWorkbook.SelectSheet(name, progress); });
    const TDataSet& table = FWorkbook.Table();
    // Widths are set for whatever the table holds, even after a failed load.
    for (int c = 0; c < table.FieldCount(); ++c)
        SourceDBGrid1->SetColumnWidth(table.Field(c)->FieldName(), PreviewColumnWidth);
    return loaded;
}

void TDataImportFrm::ShowMapping()
{
    // The mapping is rebuilt from AutoMapping each time this page is entered, so choices made
    // earlier are replaced when the user goes back and returns.
    const QStringList columns = FWorkbook.ColumnNames();
    FMapping = FImporter.AutoMapping(columns);
    const QList<TField*> required = FImporter.RequiredFields();
    // Clearing to zero rows first drops the old items and combo boxes before the new rows are
    // made.
    ValueListEditor1->setRowCount(0);
    ValueListEditor1->setRowCount(int(FMapping.size()));
    for (int r = 0; r < FMapping.size(); ++r) {
        auto* key = new QTableWidgetItem(FMapping[r].Target->DisplayLabel());
        key->setFlags(Qt::ItemIsEnabled);
        if (required.contains(FMapping[r].Target)) {
            QFont font = key->font();
            font.setBold(true);
            key->setFont(font);
        }
        ValueListEditor1->setItem(r, 0, key);
        auto* value = new QComboBox(ValueListEditor1);
        value->setObjectName(QStringLiteral("cmbSource%1").arg(FMapping[r].Target->FieldName()));
        value->addItem(QString());
        value->addItems(columns);
        // Entry 0 is the blank choice, so the combo box index is Column + 1: Column -1 selects the
        // blank entry and Column 2 selects the third sheet column at index 3.
        value->setCurrentIndex(FMapping[r].Column + 1);
        ValueListEditor1->setCellWidget(r, 1, value);
    }
}

void TDataImportFrm::ShowResultColumns(const QList<TImportMapping>& mapping)
{
    // When the grid's Tag is positive, its layout is left untouched.
    if (DBGrid1->Tag() > 0)
        return;
    // The result grid shows the check result and the mapped target fields, in the mapping's order.
    QStringList layout;
    QSet<QString> listed;
    if (const TField* state = FImporter.StateField()) {
        layout << QStringLiteral("%1=True%2").arg(state->FieldName()).arg(StateColumnWidth);
        listed << state->FieldName();
    }
    for (const TImportMapping& m : mapping) {
        if (m.Column < 0)
            continue;
        layout << QStringLiteral("%1=True%2").arg(m.Target->FieldName()).arg(ResultColumnWidth);
        listed << m.Target->FieldName();
    }
    const TDataSet& rows = FImporter.Rows();
    for (int f = 0; f < rows.FieldCount(); ++f) {
        if (!listed.contains(rows.Field(f)->FieldName()))
            layout << QStringLiteral("%1=False%2").arg(rows.Field(f)->FieldName()).arg(ResultColumnWidth);
    }
    DBGrid1->SetLayout(layout.join(QStringLiteral("\r\n")));
}

QList<TImportMapping> TDataImportFrm::ChosenMapping() const
{
    QList<TImportMapping> mapping = FMapping;
    for (int r = 0; r < mapping.size(); ++r) {
        const auto* value = qobject_cast<const QComboBox*>(ValueListEditor1->cellWidget(r, 1));
        // The reverse of ShowMapping: index 0 (blank) and a missing combo box both give -1, index
        // 3 gives column 2.
        mapping[r].Column = value ? value->currentIndex() - 1 : -1;
    }
    return mapping;
}

bool TDataImportFrm::FillRows()
{
    const QList<TImportMapping> mapping = ChosenMapping();
    // Every required field must have a source column before anything is filled; the first one
    // missing is named and the fill does not start.
    for (const TField* field : FImporter.RequiredFields()) {
        const bool mapped = std::any_of(mapping.begin(), mapping.end(), [field](const TImportMapping& m) {
            return m.Target == field && m.Column >= 0;
        });
        if (!mapped) {
            ShowInfo(QStringLiteral("必须为目标字段“%1”指定源字段.").arg(field->DisplayLabel()));
            return false;
        }
    }
    // Fill and check run as one step, so a stop or failure during the fill also skips the check.
    const bool filled = RunWithProgress(ProgressBar1, [&](const TImportProgress& progress) {
        FImporter.Fill(FWorkbook, mapping, progress);
        FImporter.Check(progress);
    });
    if (!filled)
        return false;
    // A sheet with no data rows is reported here, and the wizard stays on the mapping page.
    if (FImporter.Rows().IsEmpty()) {
        ShowInfo(QStringLiteral("工作表“%1”中没有可导入的数据行.").arg(FWorkbook.SheetName()));
        return false;
    }
    ShowResultColumns(mapping);
    // Starts the confirmation page at the first row, first cell, scrolled fully left.
    FImporter.Rows().First();
    DBGrid1->View()->setCurrentIndex(DBGrid1->View()->FirstCell(0));
    DBGrid1->View()->horizontalScrollBar()->setValue(0);
    ShowIssues();
    return true;
}

void TDataImportFrm::Recheck()
{
    if (FRunning)
        return;
    // A failed or stopped check is reported by RunWithProgress; the summary and list are redrawn
    // either way.
    RunWithProgress(ProgressBar2, [&](const TImportProgress& progress) { FImporter.Check(progress); });
    ShowIssues();
}

void TDataImportFrm::UpdateExistingChanged(bool update)
{
    FImporter.SetUpdateExisting(update);
    // On the earlier pages the setting only takes effect at the check run by FillRows.
    if (PageIndex() == 3)
        Recheck();
}

void TDataImportFrm::ShowIssues()
{
    const int rows = FImporter.Rows().RecordCount();
    const int errors = FImporter.ErrorRowCount();
    QString summary = QStringLiteral("共%1行: 新增%2行").arg(rows).arg(FImporter.NewRowCount());
    // The update count appears only when the importer offers the update option.
    if (!FImporter.UpdateOption().isEmpty())
        summary += QStringLiteral(", 更新%1行").arg(FImporter.UpdateRowCount());
    summary += errors > 0 ? QStringLiteral(", 有错误%1行(修改或删除后才能导入)").arg(errors)
                          : QStringLiteral(", 没有错误");
    lblSummary1->setText(summary);
    lstIssues1->clear();
    const QList<TRowIssue> issues = FImporter.AllIssues();
    // At most ListedIssues entries are listed. Example: 2500 issues give 2000 entries and one
    // closing line saying 500 more.
    for (int i = 0; i < issues.size() && i < ListedIssues; ++i) {
        const TRowIssue& issue = issues[i];
        const bool error = issue.Issue.Severity == TImportIssue::Error;
        auto* item = new QListWidgetItem(
            QStringLiteral("第%1行 %2: %3")
                .arg(issue.SheetRow)
                .arg(error ? QStringLiteral("错误") : QStringLiteral("提醒"), issue.Issue.Text),
            lstIssues1);
        // The row's bookmark is kept in UserRole for GoToIssue; the displayed number is the sheet
        // row.
        item->setData(Qt::UserRole, issue.Row);
        item->setForeground(error ? QColor(170, 0, 0) : QColor(140, 100, 0));
    }
    if (issues.size() > ListedIssues)
        new QListWidgetItem(QStringLiteral("……另有%1条未列出").arg(issues.size() - ListedIssues), lstIssues1);
    // The list is hidden when there are no issues.
    lstIssues1->setVisible(!issues.isEmpty());
}

void TDataImportFrm::GoToIssue()
{
    const QListWidgetItem* item = lstIssues1->currentItem();
    // Entries without a row, such as the closing line, are ignored.
    if (!item || !item->data(Qt::UserRole).isValid())
        return;
    FImporter.Rows().GotoBookmark(item->data(Qt::UserRole).toInt());
}

void TDataImportFrm::DeleteSelected()
{
    const QList<int> selected = DBGrid1->SelectedRows();
    if (selected.isEmpty())
        return;
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("确定要删除所选中的行吗?"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    TDataSet& rows = FImporter.Rows();
    // A pending edit is cancelled before the cursor moves to the selected rows.
    rows.Cancel();
    QList<TBookmark> marks;
    for (const int row : selected) {
        // The grid counts rows from zero and SetRecNo from one, so row 0 is record 1. Bookmarks
        // are collected first because deleting rows changes the record numbers of the rows after
        // them.
        rows.SetRecNo(row + 1);
        marks << rows.Bookmark();
    }
    FImporter.DeleteRows(marks);
    // The counts and issues change once rows are gone, so the check runs again.
    Recheck();
}

void TDataImportFrm::Commit()
{
    if (FRunning)
        return;
    bool stored = false;
    ProgressBar2->setValue(0);
    // A stop, or an error thrown while storing, ends here after RunWithProgress has shown its
    // message.
    if (!RunWithProgress(
            ProgressBar2, [&](const TImportProgress& progress) { stored = FImporter.Commit(progress); },
            QStringLiteral("导入已停止, 没有保存任何数据.")))
        return;
    // When Commit returns false, nothing was stored. The user is told the sheet row of the failed
    // row, and the cursor moves to that row so it can be fixed.
    if (!stored) {
        const TBookmark failed = FImporter.FailedRow();
        ShowInfo(QStringLiteral("第%1行没有保存成功, 没有导入任何数据.").arg(FImporter.SheetRow(failed)));
        FImporter.Rows().GotoBookmark(failed);
        return;
    }
    ShowInfo(QStringLiteral("恭喜,数据导入成功.\t"));
    // Accepting is what makes Execute return true.
    accept();
}

bool TDataImportFrm::RunWithProgress(QProgressBar* bar,
                                     const std::function<void(const TImportProgress&)>& step,
                                     const QString& stoppedText)
{
    // The four wizard buttons are disabled and Stop shown, so the user can only stop or close, and
    // reject turns closing into a stop.
    FRunning = true;
    FStopRequested = false;
    bar->setValue(0);
    bar->setVisible(true);
    btnStop1->setVisible(true);
    for (QPushButton* button : {btnPrior1, btnNext1, btnOk1, btnCancel1})
        button->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TImportProgress progress = [this, bar](int position, int count) {
        // The maximum is at least 1, so a count of 0 still gives a bar with a range. Example: (0,
        // 0) sets maximum 1 and value 0.
        bar->setMaximum(std::max(count, 1));
        bar->setValue(position);
        // Processing events here lets a click on Stop or a close reach FStopRequested. The
        // callback then returns false so the step can end.
        QCoreApplication::processEvents();
        return !FStopRequested;
    };
    QString message;
    // A stop that ends in EImportCancelled shows stoppedText; import and database errors show
    // their own message, database ones adding that nothing was saved.
    try {
        step(progress);
    } catch (const EImportCancelled&) {
        message = stoppedText;
    } catch (const EImportError& e) {
        message = e.Message();
    } catch (const EDatabaseError& e) {
        message = e.Message() + QStringLiteral("\r\n没有保存任何数据.");
    }
    QApplication::restoreOverrideCursor();
    FRunning = false;
    btnStop1->setVisible(false);
    // ProgressBar0 is always hidden afterwards; the other bars stay visible only after a success.
    bar->setVisible(bar != ProgressBar0 && message.isEmpty());
    for (QPushButton* button : {btnNext1, btnOk1, btnCancel1})
        button->setEnabled(true);
    // Prior is re-enabled only when the page is not the first, matching ShowPage.
    btnPrior1->setEnabled(PageIndex() > 0);
    if (message.isEmpty())
        return true;
    ShowInfo(message);
    return false;
}

void TDataImportFrm::reject()
{
    // Cancel, Escape and the close box all come here; during a step they only request the stop.
    if (FRunning) {
        FStopRequested = true;
        return;
    }
    TaFrm::reject();
}
