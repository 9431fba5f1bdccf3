/*
 * Runs a two-page export wizard over a data set. On the columns page the user moves field captions
 * between the available list and the chosen list; on the output page he picks a format and a file.
 * Only one tab is visible at a time: ShowPage hides the others and turns Next into the finish
 * button on the last page. Finishing goes through accept, which checks the input, confirms
 * overwriting, builds an export table from the chosen field indices and writes it as HTML or
 * delimited text, then offers to open the file.
 */
#include "DataExporterFrm.h"

#include "ButtonStrip.h"
#include "DataSet.h"
#include "ProgramHome.h"
#include "TableExport.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Per format: the radio caption, the filter passed to the save dialog, and the extension without
// its dot.
struct TFormatInfo
{
    QString Item;
    QString Filter;
    QString Extension;
};

// The "Excel" format is tab-delimited text under the .xls name, which spreadsheet programs open as
// text; a real workbook comes from the grids' export to Excel.
const TFormatInfo& FormatInfo(int format)
{
    static const TFormatInfo formats[] = {
        {QStringLiteral("文本文件 (*.txt)"), QStringLiteral("文本文件(*.txt)|*.txt"), QStringLiteral("txt")},
        {QStringLiteral("Microsoft Excel电子表格 (*.xls)"),
         QStringLiteral("Microsoft Excel 电子表格 (*.xls)|*.xls"), QStringLiteral("xls")},
        {QStringLiteral("网页 (*.html)"), QStringLiteral("网页文件(*.htm;*.html)|*.htm;*.html"),
         QStringLiteral("html")},
        {QStringLiteral("CSV文件 (*.csv)"), QStringLiteral("CSV文件(*.csv)|*.csv"), QStringLiteral("csv")},
    };
    // format must be 0..FormatCount-1; FileFilter and DefaultExtension test for NoFormat (-1)
    // before calling.
    return formats[format];
}
// Must equal the number of entries in formats, since the output page makes one radio button per
// index.
constexpr int FormatCount = 4;

// The name with its extension (after the last dot of the last path part) replaced or added.
QString ChangeFileExt(const QString& name, const QString& extension)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // A dot before the last separator is not an extension: "C:\out.v1\data" becomes
    // "C:\out.v1\data.csv", while "data.txt" becomes "data.csv".
    const QString stem = dot > separator ? name.left(dot) : name;
    return stem + u'.' + extension;
}

QListWidget* NewListBox(QWidget* parent, const char* name)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // Single selection matches MoveItem and MoveChosen, which act on the current row only.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

const QString NextCaption = QStringLiteral("下一步(&N)");
// The finish caption keeps the &N mnemonic, so Alt+N advances or finishes on either page.
const QString FinishCaption = QStringLiteral("确定(&N)");

} // namespace

TDataExporterFrm::TDataExporterFrm(TDataSet& dataSet, QWidget* owner) : TaFrm(owner), FDataSet(dataSet)
{
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    SetPosition(TPosition::OwnerFormCenter);
    SetEscapeCloses(true);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(NewColumnsPage(), QStringLiteral("选择数据列"));
    PageControl1->addTab(NewOutputPage(), QStringLiteral("输出"));
    PageControl1->setFixedSize(460, 320);

    auto* strip = new TButtonStrip(this, PageControl1);
    btnPrior1 = strip->AddButton(QStringLiteral("btnPrior1"), QStringLiteral("上一步(&P)"));
    btnNext1 = strip->AddButton(QStringLiteral("btnNext1"), NextCaption);
    btnCancel1 = strip->AddButton(QStringLiteral("btnCancel1"), QStringLiteral("取消"));
    btnNext1->setDefault(true);
    connect(btnPrior1, &QPushButton::clicked, this, &TDataExporterFrm::PriorClick);
    connect(btnNext1, &QPushButton::clicked, this, &TDataExporterFrm::NextClick);
    connect(btnCancel1, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the available list before the first page shows, so the button states are set from the
    // start.
    FillAvailable();
    // Hides the output tab until Next is pressed.
    ShowPage(0);
}

QPushButton* TDataExporterFrm::NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QWidget* TDataExporterFrm::NewColumnsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    ListBox1 = NewListBox(page, "ListBox1");
    ListBox2 = NewListBox(page, "ListBox2");
    btnAdd1 = NewButton(page, "btnAdd1", QStringLiteral(" >"));
    btnRemove1 = NewButton(page, "btnRemove1", QStringLiteral("< "));
    btnUp1 = NewButton(page, "btnUp1", QStringLiteral("上移"));
    btnDown1 = NewButton(page, "btnDown1", QStringLiteral("下移"));
    auto* hint = new QLabel(
        QStringLiteral(
            "请从左边列表框中双击或点击\">\"按纽选择您将要导出的列,上下移动按纽可以调整列的前后位置."),
        page);
    hint->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {btnAdd1, btnRemove1, btnUp1, btnDown1})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("可选项"), page), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("已选项"), page), 0, 2);
    layout->addWidget(ListBox1, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(ListBox2, 1, 2);
    layout->addWidget(hint, 2, 0, 1, 3);

    connect(btnAdd1, &QPushButton::clicked, this, [this] { MoveItem(ListBox1, ListBox2); });
    connect(btnRemove1, &QPushButton::clicked, this, [this] { MoveItem(ListBox2, ListBox1); });
    // The double-clicked item is made current first because MoveItem moves the current row.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ListBox1->setCurrentItem(item);
        MoveItem(ListBox1, ListBox2);
    });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        ListBox2->setCurrentItem(item);
        MoveItem(ListBox2, ListBox1);
    });
    connect(btnUp1, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    connect(btnDown1, &QPushButton::clicked, this, [this] { MoveChosen(1); });
    return page;
}

QWidget* TDataExporterFrm::NewOutputPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    RadioGroup1 = new QGroupBox(QStringLiteral("输出格式"), page);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    FFormatButtons = new QButtonGroup(RadioGroup1);
    auto* formats = new QVBoxLayout(RadioGroup1);
    for (int format = 0; format < FormatCount; ++format) {
        auto* radio = new QRadioButton(FormatInfo(format).Item, RadioGroup1);
        // The button id equals the format index, so checkedId is the TFormat value, and -1
        // (NoFormat) while no radio is checked.
        FFormatButtons->addButton(radio, format);
        formats->addWidget(radio);
    }
    connect(FFormatButtons, &QButtonGroup::idClicked, this, &TDataExporterFrm::FormatClick);

    auto* location = new QGroupBox(QStringLiteral("输出位置"), page);
    edtFileName1 = new QLineEdit(location);
    edtFileName1->setObjectName(QStringLiteral("edtFileName1"));
    btnBrowse1 = NewButton(location, "btnBrowse1", QStringLiteral("浏览..."));
    connect(btnBrowse1, &QPushButton::clicked, this, &TDataExporterFrm::BrowseClick);
    auto* locationLayout = new QHBoxLayout(location);
    locationLayout->addWidget(new QLabel(QStringLiteral("文件"), location));
    locationLayout->addWidget(edtFileName1, 1);
    locationLayout->addWidget(btnBrowse1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RadioGroup1);
    layout->addWidget(location);
    layout->addStretch(1);
    return page;
}

void TDataExporterFrm::FillAvailable()
{
    for (int field = 0; field < FDataSet.FieldCount(); ++field) {
        auto* item = new QListWidgetItem(FDataSet.Field(field)->DisplayLabel(), ListBox1);
        // The field's position is kept under Qt::UserRole, so Export finds the right column
        // whatever the order or a repeated label.
        item->setData(Qt::UserRole, field);
    }
    // On an empty data set this selects nothing, and MoveItem then returns at once.
    ListBox1->setCurrentRow(0);
    UpdateButtons();
}

// ---------------------------------------------------------------- columns page

void TDataExporterFrm::MoveItem(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    if (row < 0)
        return;
    // takeItem detaches the item and addItem appends it to the end of the target list, which then
    // owns it.
    to->addItem(from->takeItem(row));
    // The target gets a current row only when it had none, so an existing selection there is kept.
    if (to->currentRow() < 0)
        to->setCurrentRow(0);
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
    UpdateButtons();
}

void TDataExporterFrm::MoveChosen(int distance)
{
    const int row = ListBox2->currentRow();
    const int target = row + distance;
    // Moving the first item up or the last item down does nothing.
    if (row < 0 || target < 0 || target >= ListBox2->count())
        return;
    ListBox2->insertItem(target, ListBox2->takeItem(row));
    ListBox2->setCurrentRow(target);
}

// Enables only by list counts, not by whether a row is current.
void TDataExporterFrm::UpdateButtons()
{
    btnAdd1->setEnabled(ListBox1->count() > 0);
    const bool anyChosen = ListBox2->count() > 0;
    btnRemove1->setEnabled(anyChosen);
    btnUp1->setEnabled(anyChosen);
    btnDown1->setEnabled(anyChosen);
}

QString TDataExporterFrm::SelectedFields() const
{
    QStringList captions;
    for (int row = 0; row < ListBox2->count(); ++row)
        captions << ListBox2->item(row)->text();
    // Joined with "\n", the separator SetSelectedFields splits on.
    return captions.join(u'\n');
}

void TDataExporterFrm::SetSelectedFields(const QString& captions)
{
    const QStringList lines =
        QString(captions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& caption : lines) {
        // Only the available list is searched, so unknown captions and ones already chosen are
        // skipped; with repeated labels the first match moves.
        const QList<QListWidgetItem*> found = ListBox1->findItems(caption, Qt::MatchExactly);
        if (found.isEmpty())
            continue;
        ListBox1->setCurrentItem(found.first());
        MoveItem(ListBox1, ListBox2);
    }
}

// ---------------------------------------------------------------- navigation

void TDataExporterFrm::ShowPage(int page)
{
    for (int tab = 0; tab < PageControl1->count(); ++tab)
        PageControl1->setTabVisible(tab, tab == page);
    PageControl1->setCurrentIndex(page);
    btnPrior1->setEnabled(page > 0);
    btnNext1->setText(page == PageControl1->count() - 1 ? FinishCaption : NextCaption);
}

void TDataExporterFrm::NextClick()
{
    const int page = PageControl1->currentIndex();
    // On the last page Next finishes through accept, which may still keep the dialog open.
    if (page < PageControl1->count() - 1)
        ShowPage(page + 1);
    else
        accept();
}

void TDataExporterFrm::PriorClick()
{
    const int page = PageControl1->currentIndex();
    if (page > 0)
        ShowPage(page - 1);
}

// ---------------------------------------------------------------- output page

TDataExporterFrm::TFormat TDataExporterFrm::Format() const
{
    // checkedId returns -1 when no radio is checked, which is NoFormat.
    return TFormat(FFormatButtons->checkedId());
}

QString TDataExporterFrm::FileFilter() const
{
    return Format() == NoFormat ? QString() : FormatInfo(Format()).Filter;
}

QString TDataExporterFrm::DefaultExtension() const
{
    return Format() == NoFormat ? QString() : FormatInfo(Format()).Extension;
}

void TDataExporterFrm::FormatClick(int format)
{
    // Only a name already typed is changed, and it is written back trimmed; choosing CSV turns
    // "report.txt" into "report.csv".
    if (!edtFileName1->text().trimmed().isEmpty())
        edtFileName1->setText(ChangeFileExt(edtFileName1->text().trimmed(), FormatInfo(format).Extension));
}

void TDataExporterFrm::BrowseClick()
{
    const QString typed = edtFileName1->text().trimmed();
    // An empty box starts the dialog in the program home; otherwise in the folder of the resolved
    // target, so a relative name starts there too.
    const QString dir = typed.isEmpty() ? ProgramHome() : QFileInfo(TargetPath()).absolutePath();
    QString file = Prompter().SaveFileName(QStringLiteral("导出到文件"), dir, FileFilter());
    if (file.isEmpty())
        return;
    // An extension the user typed is kept; a bare "report" with HTML chosen becomes "report.html".
    if (QFileInfo(file).suffix().isEmpty() && !DefaultExtension().isEmpty())
        file += u'.' + DefaultExtension();
    edtFileName1->setText(QDir::toNativeSeparators(file));
}

// ---------------------------------------------------------------- finishing

bool TDataExporterFrm::CheckInput()
{
    // The checks run in the order columns, format, file, and only the file check moves the focus.
    if (ListBox2->count() == 0) {
        ShowInfo(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return false;
    }
    if (Format() == NoFormat) {
        ShowInfo(QStringLiteral("必须指定要导出的格式."));
        return false;
    }
    if (edtFileName1->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("必须指定要导出的文件位置."));
        edtFileName1->setFocus();
        return false;
    }
    return true;
}

// A name without a folder goes into the program home, where the program keeps its files.
QString TDataExporterFrm::TargetPath() const
{
    // Separators become '/' first so typed backslash paths resolve; absoluteFilePath leaves an
    // absolute path as it is and puts a relative one under the program home.
    return QDir(ProgramHome()).absoluteFilePath(QDir::fromNativeSeparators(edtFileName1->text().trimmed()));
}

bool TDataExporterFrm::Export(const QString& path)
{
    // Field indices in the user's chosen order, which becomes the column order of the file.
    QList<int> fields;
    for (int row = 0; row < ListBox2->count(); ++row)
        fields << ListBox2->item(row)->data(Qt::UserRole).toInt();
    // The table reads the rows by position, so the cursor never moves and the grids see no change.
    const TExportTable table = ExportTableOf(FDataSet, fields);
    try {
        // Text and Excel both fall to the default and write tab-delimited text; only CSV uses
        // commas.
        switch (Format()) {
        case HtmlFormat:
            WriteHtml(path, table);
            break;
        case CsvFormat:
            WriteDelimited(path, table, u',');
            break;
        default:
            WriteDelimited(path, table, u'\t');
            break;
        }
    } catch (const EExportError& e) {
        ShowInfo(e.Message());
        return false;
    }
    const QString question =
        QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(table.RowCount);
    // OK is the default answer; a failed desktop open is only reported, and the export still
    // counts as done.
    if (Prompter().Ask(TPrompter::Question, question, TPrompter::Ok | TPrompter::Cancel, TPrompter::Ok) ==
            TPrompter::Ok &&
        !OpenWithDesktop(path))
        ShowInfo(QStringLiteral("没有找到能打开文件 %1 的程序.").arg(QDir::toNativeSeparators(path)));
    return true;
}

void TDataExporterFrm::accept()
{
    if (!CheckInput())
        return;
    const QString path = TargetPath();
    // The overwrite question appears only for an existing file, and its default is No.
    if (QFileInfo::exists(path) &&
        Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"),
                       TPrompter::Yes | TPrompter::No, TPrompter::No) != TPrompter::Yes)
        return;
    // The dialog closes only when the file was written.
    if (Export(path))
        TaFrm::accept();
}

void ExportDataSet(TDataSet& dataSet, QWidget* owner)
{
    // The wizard opens only when CheckActive passes; the dialog lives on the stack for the modal
    // run.
    if (!CheckActive(dataSet))
        return;
    TDataExporterFrm dialog(dataSet, owner);
    ExecModal(dialog);
}
