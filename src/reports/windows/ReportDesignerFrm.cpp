/*
 * Implements the report designer window: a band list with band properties, a list of fields and
 * variables, the page view over a TDesignScene and a property panel. Every edit copies FTemplate,
 * changes the copy and passes it to ChangeTemplate, which pushes a TTemplateChange onto the undo
 * stack. Both redo and undo call ShowTemplate, the one place that replaces FTemplate and refreshes
 * the scene, band list, properties and commands. FLoading is raised while controls are filled from
 * the template, so their change signals push no edits. Save marks the stack clean, and Modified
 * and the close prompt rely on that.
 */
#include "ReportDesignerFrm.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "DesignPropertyPanel.h"
#include "PageSetupFrm.h"
#include "ProgramHome.h"
#include "ReportPages.h"
#include "ReportStore.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString TemplateFilter = QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*");
const QString TemplateExtension = QStringLiteral("fr3");

// Edits that repeat on one control (typing, spinning) merge into one undo step.
// Band edits that repeat on one control merge into one undo step; the panel's own ids are smaller.
enum TBandProperty
{
    // Band property ids start at 100 so they never equal a panel property id, which keeps a band
    // edit from merging with an object edit.
    PropBandHeight = 100,
    PropBandDataSet,
    PropBandGroupBy,
    PropBandNewPage
};

enum TAlign
{
    AlignLefts,
    AlignRights,
    AlignTops,
    AlignBottoms,
    SameWidths,
    SameHeights
};

// Sets the order of the entries in the band-kind combo of the band panel.
const QList<TBandKind> BandKinds = {TBandKind::ReportTitle, TBandKind::PageHeader,   TBandKind::ColumnHeader,
                                    TBandKind::MasterData,  TBandKind::DetailData,   TBandKind::GroupHeader,
                                    TBandKind::GroupFooter, TBandKind::ColumnFooter, TBandKind::PageFooter,
                                    TBandKind::Summary};

// Each entry pairs a variable name with its caption, and the name is inserted into a text object
// as "[name]".
const QList<QPair<QString, QString>> Variables = {{QStringLiteral("u_Company"), QStringLiteral("公司名称")},
                                                  {QStringLiteral("u_Tel"), QStringLiteral("公司电话")},
                                                  {QStringLiteral("u_Fax"), QStringLiteral("公司传真")},
                                                  {QStringLiteral("u_Address"), QStringLiteral("公司地址")},
                                                  {QStringLiteral("u_Zip"), QStringLiteral("邮政编码")},
                                                  {QStringLiteral("u_Operator"), QStringLiteral("操作员")},
                                                  {QStringLiteral("Page#"), QStringLiteral("页码")},
                                                  {QStringLiteral("TotalPages#"), QStringLiteral("总页数")},
                                                  {QStringLiteral("Date"), QStringLiteral("打印日期")},
                                                  {QStringLiteral("Time"), QStringLiteral("打印时间")},
                                                  {QStringLiteral("Line#"), QStringLiteral("行号")}};

// Gives the prefix that UniqueName numbers from, for example Rect for rectangles.
QString KindPrefix(TObjectKind kind)
{
    switch (kind) {
    case TObjectKind::Text:
        return QStringLiteral("Text");
    case TObjectKind::Line:
        return QStringLiteral("Line");
    case TObjectKind::Rectangle:
        return QStringLiteral("Rect");
    case TObjectKind::Picture:
        return QStringLiteral("Picture");
    case TObjectKind::Barcode:
        return QStringLiteral("Barcode");
    }
    return {};
}

// For example, a master band on d0 without grouping reads as the kind name followed by ": d0".
QString BandTitle(const TReportBand& band)
{
    QString title = BandKindName(band.Kind);
    if (!band.DataSet.isEmpty())
        title += QStringLiteral(": ") + band.DataSet;
    if (!band.GroupBy.isEmpty())
        title += QStringLiteral(" (") + band.GroupBy + u')';
    return title;
}

// Only data bands take a data set, and the band panel disables the data set combo for every other
// kind.
bool UsesDataSet(TBandKind kind)
{
    return kind == TBandKind::MasterData || kind == TBandKind::DetailData;
}

// Group bands group by an expression; a detail band may link its rows to the master row.
bool UsesGroup(TBandKind kind)
{
    return kind == TBandKind::GroupHeader || kind == TBandKind::GroupFooter || kind == TBandKind::DetailData;
}

// A name counts as taken case-insensitively across all bands: with Text1 and text2 present, the
// next text object becomes Text3.
QString UniqueName(const TReportTemplate& report, TObjectKind kind)
{
    QStringList taken;
    for (const TReportBand& band : report.Bands) {
        for (const TReportObject& object : band.Objects)
            taken << object.Name;
    }
    for (int number = 1;; ++number) {
        const QString name = KindPrefix(kind) + QString::number(number);
        if (!taken.contains(name, Qt::CaseInsensitive))
            return name;
    }
}

// Appends a new object to a band at x, or right of the objects already there while it fits;
// returns its place.
TObjectRef PlaceObject(TReportTemplate& report, int band, TReportObject object, double printWidth,
                       double x = -1)
{
    TReportBand& target = report.Bands[band];
    // Worked example: with objects ending at 30 and 65 mm, a new object 30 wide and a print width
    // of 190, x becomes 65. With a print width of 90, 65 + 30 > 90, so x goes back to 0. The top
    // is always 0.
    if (x < 0) {
        x = 0;
        for (const TReportObject& other : target.Objects)
            x = std::max(x, other.Rect.right());
        if (x + object.Rect.width() > printWidth)
            x = 0;
    }
    object.Rect.moveTopLeft(QPointF(x, 0));
    object.Name = UniqueName(report, object.Kind);
    // The band grows to hold the new object but is never shrunk here.
    target.Height = std::max(target.Height, object.Rect.height());
    target.Objects.append(object);
    // The new object is always last, so its index is size - 1.
    return {band, int(target.Objects.size()) - 1};
}

// One designer change: the whole template before and after, with the selection of each side.
// Templates share their data implicitly, so keeping both is cheap.
class TTemplateChange : public QUndoCommand
{
public:
    // FBefore and the before-selection are read from the designer at construction, so the command
    // must be built before FTemplate changes.
    TTemplateChange(TReportDesignerFrm& designer, const TReportTemplate& after, const QString& text,
                    const QList<TObjectRef>& selection, int mergeId)
        : QUndoCommand(text), FDesigner(designer), FBefore(designer.CurrentTemplate()), FAfter(after),
          FSelectionBefore(designer.Scene()->Selection()), FSelectionAfter(selection), FMergeId(mergeId)
    {
    }

    // Both directions go through ShowTemplate, which refreshes every view. push calls redo at
    // once, so a change appears on screen only through this path.
    void undo() override { FDesigner.ShowTemplate(FBefore, FSelectionBefore); }
    void redo() override { FDesigner.ShowTemplate(FAfter, FSelectionAfter); }
    // Commands that share an id may merge; QUndoStack never merges a command whose id is -1.
    int id() const override { return FMergeId; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const TTemplateChange*>(other);
        // A merge happens only when the next edit starts from the selection this one ended with
        // and the designer has unsaved changes. The merged command keeps its own before state and
        // takes over the later after state.
        if (next->FSelectionBefore != FSelectionAfter || !FDesigner.Modified())
            return false;
        FAfter = next->FAfter;
        FSelectionAfter = next->FSelectionAfter;
        return true;
    }

private:
    TReportDesignerFrm& FDesigner;
    TReportTemplate FBefore;
    TReportTemplate FAfter;
    QList<TObjectRef> FSelectionBefore;
    QList<TObjectRef> FSelectionAfter;
    int FMergeId;
};

} // namespace

TReportDesignerFrm::TReportDesignerFrm(const TReportTemplate& report, int id, const TReportSources& sources,
                                       QWidget* owner)
    : TaFrm(owner,
            Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      FTemplate(report), FId(id), FSources(sources), FPictureDir(ProgramHome()), FUndo(new QUndoStack(this)),
      FScene(new TDesignScene(this))
{
    setWindowTitle(QStringLiteral("报表设计"));
    FScene->SetSources(FSources);
    SetPosition(TPosition::ScreenCenter);
    BuildCommands();
    QToolBar* toolbox = BuildToolbox();
    BuildView();
    BuildLayout(toolbox);

    // Selecting objects makes the first selected object's band current, and then the property
    // panel and the command states follow.
    connect(FScene, &TDesignScene::SelectionEdited, this, [this] {
        if (!FScene->Selection().isEmpty())
            SetCurrentBand(FScene->Selection().first().Band);
        LoadProperties();
        UpdateCommands();
    });
    connect(FScene, &TDesignScene::BandClicked, this, &TReportDesignerFrm::SetCurrentBand);
    connect(FScene, &TDesignScene::ObjectsPlaced, this, &TReportDesignerFrm::PlaceObjects);
    connect(FScene, &TDesignScene::DeleteRequested, this, &TReportDesignerFrm::DeleteObjects);
    // Dragging a band edge becomes an undoable height change that keeps the object selection.
    connect(FScene, &TDesignScene::BandResized, this, [this](int band, double height) {
        TReportTemplate report = FTemplate;
        report.Bands[band].Height = height;
        ChangeTemplate(report, QStringLiteral("栏高"), FScene->Selection());
    });
    connect(FUndo, &QUndoStack::cleanChanged, this, &TReportDesignerFrm::UpdateCommands);
    connect(FUndo, &QUndoStack::indexChanged, this, &TReportDesignerFrm::UpdateCommands);

    // The first master data band starts as current, otherwise the first band. With no bands at
    // all, the current band stays negative.
    for (int band = 0; band < FTemplate.Bands.size() && FCurrentBand < 0; ++band) {
        if (FTemplate.Bands[band].Kind == TBandKind::MasterData)
            FCurrentBand = band;
    }
    if (FCurrentBand < 0 && !FTemplate.Bands.isEmpty())
        FCurrentBand = 0;
    // FSources is not changed after construction, so the field list is built only once.
    LoadFieldList();
    ApplyGrid();
    // The template is shown without pushing a command, so the opened template is the clean start
    // of the undo stack.
    ShowTemplate(FTemplate, {});
    resize(1280, 720);
}

bool TReportDesignerFrm::Modified() const
{
    // The stack is clean while it stands at the index of the last Save, or at its start when
    // nothing has been saved.
    return !FUndo->isClean();
}

template <class T> T* TReportDesignerFrm::Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Actions are added to the window, so their shortcuts work while any of its controls has focus and
// not only through a toolbar.
QAction* TReportDesignerFrm::AddCommand(const QString& name, const QString& caption, const QKeySequence& key)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(key);
    addAction(action);
    return action;
}

// ---------------------------------------------------------------- building the window

void TReportDesignerFrm::BuildCommands()
{
    actOpen1 = AddCommand(QStringLiteral("actOpen1"), QStringLiteral("打开"), QKeySequence::Open);
    actSaveAs1 = AddCommand(QStringLiteral("actSaveAs1"), QStringLiteral("另存为"));
    actSave1 = AddCommand(QStringLiteral("actSave1"), QStringLiteral("保存"), QKeySequence::Save);
    actUndo1 = AddCommand(QStringLiteral("actUndo1"), QStringLiteral("撤销"), QKeySequence::Undo);
    actRedo1 = AddCommand(QStringLiteral("actRedo1"), QStringLiteral("重做"), QKeySequence::Redo);
    actPageSetup1 = AddCommand(QStringLiteral("actPageSetup1"), QStringLiteral("页面设置"));
    actPreview1 = AddCommand(QStringLiteral("actPreview1"), QStringLiteral("预览"), Qt::Key_F5);
    actDelete1 = AddCommand(QStringLiteral("actDelete1"), QStringLiteral("删除"));
    actAlignLeft1 = AddCommand(QStringLiteral("actAlignLeft1"), QStringLiteral("左对齐"));
    actAlignRight1 = AddCommand(QStringLiteral("actAlignRight1"), QStringLiteral("右对齐"));
    actAlignTop1 = AddCommand(QStringLiteral("actAlignTop1"), QStringLiteral("顶端对齐"));
    actAlignBottom1 = AddCommand(QStringLiteral("actAlignBottom1"), QStringLiteral("底端对齐"));
    actSameWidth1 = AddCommand(QStringLiteral("actSameWidth1"), QStringLiteral("同宽"));
    actSameHeight1 = AddCommand(QStringLiteral("actSameHeight1"), QStringLiteral("同高"));
    actSnap1 = AddCommand(QStringLiteral("actSnap1"), QStringLiteral("对齐网格"));
    // Snapping starts switched on, and ApplyGrid passes this state to the scene.
    actSnap1->setCheckable(true);
    actSnap1->setChecked(true);
    actClose1 = AddCommand(QStringLiteral("actClose1"), QStringLiteral("关闭"));

    connect(actOpen1, &QAction::triggered, this, &TReportDesignerFrm::Open);
    connect(actSaveAs1, &QAction::triggered, this, &TReportDesignerFrm::SaveAs);
    connect(actSave1, &QAction::triggered, this, &TReportDesignerFrm::Save);
    connect(actUndo1, &QAction::triggered, FUndo, &QUndoStack::undo);
    connect(actRedo1, &QAction::triggered, FUndo, &QUndoStack::redo);
    connect(actPageSetup1, &QAction::triggered, this, &TReportDesignerFrm::EditPage);
    connect(actPreview1, &QAction::triggered, this, &TReportDesignerFrm::Preview);
    connect(actDelete1, &QAction::triggered, this, &TReportDesignerFrm::DeleteObjects);
    connect(actAlignLeft1, &QAction::triggered, this, [this] { AlignObjects(AlignLefts); });
    connect(actAlignRight1, &QAction::triggered, this, [this] { AlignObjects(AlignRights); });
    connect(actAlignTop1, &QAction::triggered, this, [this] { AlignObjects(AlignTops); });
    connect(actAlignBottom1, &QAction::triggered, this, [this] { AlignObjects(AlignBottoms); });
    connect(actSameWidth1, &QAction::triggered, this, [this] { AlignObjects(SameWidths); });
    connect(actSameHeight1, &QAction::triggered, this, [this] { AlignObjects(SameHeights); });
    connect(actSnap1, &QAction::toggled, this, &TReportDesignerFrm::ApplyGrid);
    connect(actClose1, &QAction::triggered, this, &TReportDesignerFrm::reject);

    tbCommands1 = Named(new QToolBar(this), "tbCommands1");
    tbCommands1->addActions({actOpen1, actSaveAs1, actSave1});
    tbCommands1->addSeparator();
    tbCommands1->addActions({actUndo1, actRedo1});
    tbCommands1->addSeparator();
    tbCommands1->addActions({actPageSetup1, actPreview1});
    tbCommands1->addSeparator();
    tbCommands1->addActions({actDelete1, actAlignLeft1, actAlignRight1, actAlignTop1, actAlignBottom1,
                             actSameWidth1, actSameHeight1});
    tbCommands1->addSeparator();
    tbCommands1->addAction(actSnap1);
    cbxGrid1 = Named(new QComboBox(this), "cbxGrid1");
    cbxGrid1->addItem(QStringLiteral("1 毫米"), 1.0);
    cbxGrid1->addItem(QStringLiteral("2.5 毫米"), 2.5);
    cbxGrid1->setToolTip(QStringLiteral("网格间距"));
    tbCommands1->addWidget(cbxGrid1);
    connect(cbxGrid1, &QComboBox::currentIndexChanged, this, &TReportDesignerFrm::ApplyGrid);
    tbCommands1->addSeparator();
    tbCommands1->addWidget(new QLabel(QStringLiteral("缩放:"), this));
    cbxZoom1 = Named(new QComboBox(this), "cbxZoom1");
    // The item data is the scale factor, so 100% is stored as 1.0.
    for (int zoom : {50, 75, 100, 125, 150, 200})
        cbxZoom1->addItem(QStringLiteral("%1%").arg(zoom), zoom / 100.0);
    // The page-width entry, with factor 0, goes in front and is selected before the signal is
    // connected. No zoom is applied until ShowTemplate calls ApplyZoom.
    cbxZoom1->insertItem(0, QStringLiteral("页宽"), 0.0);
    cbxZoom1->setCurrentIndex(0);
    tbCommands1->addWidget(cbxZoom1);
    connect(cbxZoom1, &QComboBox::currentIndexChanged, this, &TReportDesignerFrm::ApplyZoom);
    tbCommands1->addSeparator();
    tbCommands1->addAction(actClose1);
}

QToolBar* TReportDesignerFrm::BuildToolbox()
{
    auto* toolbox = Named(new QToolBar(this), "tbToolbox1");
    toolbox->addWidget(new QLabel(QStringLiteral("插入:"), this));
    const QList<std::tuple<QString, QString, void (TReportDesignerFrm::*)()>> tools = {
        {QStringLiteral("actAddText1"), QStringLiteral("文本"), &TReportDesignerFrm::AddText},
        {QStringLiteral("actAddLine1"), QStringLiteral("直线"), &TReportDesignerFrm::AddLine},
        {QStringLiteral("actAddRect1"), QStringLiteral("矩形"), &TReportDesignerFrm::AddRectangle},
        {QStringLiteral("actAddPicture1"), QStringLiteral("图片"), &TReportDesignerFrm::AddPicture},
        {QStringLiteral("actAddBarcode1"), QStringLiteral("条码"), &TReportDesignerFrm::AddBarcode}};
    // Each tool gets an action that is connected to its member slot, and the table keeps the
    // names, captions and slots together.
    for (const auto& [name, caption, slot] : tools) {
        QAction* action = AddCommand(name, caption);
        connect(action, &QAction::triggered, this, slot);
        toolbox->addAction(action);
    }
    return toolbox;
}

QWidget* TReportDesignerFrm::BuildBandPanel()
{
    auto* box = new QGroupBox(QStringLiteral("报表栏"), this);
    auto* layout = new QVBoxLayout(box);
    lstBands1 = Named(new QListWidget(box), "lstBands1");
    layout->addWidget(lstBands1);
    // FLoading makes the row changes done by LoadBandList and SetCurrentBand have no effect here.
    connect(lstBands1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!FLoading)
            SetCurrentBand(row);
    });

    auto* add = new QHBoxLayout;
    cbxBandKind1 = Named(new QComboBox(box), "cbxBandKind1");
    for (TBandKind kind : BandKinds)
        cbxBandKind1->addItem(BandKindName(kind), int(kind));
    // MasterData is preselected as the kind of band to add.
    cbxBandKind1->setCurrentIndex(int(BandKinds.indexOf(TBandKind::MasterData)));
    auto* btnAddBand1 = Named(new QPushButton(QStringLiteral("添加"), box), "btnAddBand1");
    add->addWidget(cbxBandKind1, 1);
    add->addWidget(btnAddBand1);
    layout->addLayout(add);
    connect(btnAddBand1, &QPushButton::clicked, this, &TReportDesignerFrm::AddBand);

    auto* order = new QHBoxLayout;
    auto* btnRemoveBand1 = Named(new QPushButton(QStringLiteral("删除"), box), "btnRemoveBand1");
    auto* btnBandUp1 = Named(new QPushButton(QStringLiteral("上移"), box), "btnBandUp1");
    auto* btnBandDown1 = Named(new QPushButton(QStringLiteral("下移"), box), "btnBandDown1");
    order->addWidget(btnRemoveBand1);
    order->addWidget(btnBandUp1);
    order->addWidget(btnBandDown1);
    layout->addLayout(order);
    connect(btnRemoveBand1, &QPushButton::clicked, this, &TReportDesignerFrm::RemoveBand);
    connect(btnBandUp1, &QPushButton::clicked, this, [this] { MoveBand(-1); });
    connect(btnBandDown1, &QPushButton::clicked, this, [this] { MoveBand(1); });

    FBandProperties = new QWidget(box);
    auto* form = new QFormLayout(FBandProperties);
    form->setContentsMargins(0, 0, 0, 0);
    spnBandHeight1 = Named(new QDoubleSpinBox(FBandProperties), "spnBandHeight1");
    spnBandHeight1->setRange(1, 500);
    spnBandHeight1->setDecimals(1);
    spnBandHeight1->setSuffix(QStringLiteral(" 毫米"));
    form->addRow(QStringLiteral("高度:"), spnBandHeight1);
    cbxBandDataSet1 = Named(new QComboBox(FBandProperties), "cbxBandDataSet1");
    // Data set names serve as both text and data. A band whose data set is not among them shows an
    // empty combo.
    for (const auto& [name, set] : FSources.DataSets)
        cbxBandDataSet1->addItem(name, name);
    form->addRow(QStringLiteral("数据集:"), cbxBandDataSet1);
    edtGroupBy1 = Named(new QLineEdit(FBandProperties), "edtGroupBy1");
    edtGroupBy1->setPlaceholderText(QStringLiteral("如 d0.DeptName; 明细: BillId=Id"));
    form->addRow(QStringLiteral("分组依据:"), edtGroupBy1);
    chkStartNewPage1 =
        Named(new QCheckBox(QStringLiteral("从新页开始"), FBandProperties), "chkStartNewPage1");
    form->addRow(QString(), chkStartNewPage1);
    layout->addWidget(FBandProperties);

    // Every spin step is an edit, and the shared PropBandHeight id merges a run of steps into one
    // undo step.
    connect(spnBandHeight1, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        ChangeBand(PropBandHeight, [value](TReportBand& band) { band.Height = value; });
    });
    connect(cbxBandDataSet1, &QComboBox::currentIndexChanged, this, [this] {
        const QString name = cbxBandDataSet1->currentData().toString();
        ChangeBand(PropBandDataSet, [name](TReportBand& band) { band.DataSet = name; });
    });
    // The group-by text is taken only when editing finishes, after trimming. An unchanged text
    // gives an equal template and therefore no undo step.
    connect(edtGroupBy1, &QLineEdit::editingFinished, this, [this] {
        const QString groupBy = edtGroupBy1->text().trimmed();
        ChangeBand(PropBandGroupBy, [groupBy](TReportBand& band) { band.GroupBy = groupBy; });
    });
    connect(chkStartNewPage1, &QCheckBox::toggled, this, [this](bool on) {
        ChangeBand(PropBandNewPage, [on](TReportBand& band) { band.StartNewPage = on; });
    });
    return box;
}

QWidget* TReportDesignerFrm::BuildFieldPanel()
{
    auto* box = new QGroupBox(QStringLiteral("数据字段与变量"), this);
    auto* layout = new QVBoxLayout(box);
    tvFields1 = Named(new QTreeWidget(box), "tvFields1");
    tvFields1->setHeaderHidden(true);
    layout->addWidget(tvFields1, 3);
    auto* btnInsertField1 = Named(new QPushButton(QStringLiteral("插入字段"), box), "btnInsertField1");
    layout->addWidget(btnInsertField1);
    lstVariables1 = Named(new QListWidget(box), "lstVariables1");
    for (const auto& [name, caption] : Variables) {
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2").arg(caption, name), lstVariables1);
        // The item data is the expression to insert: the variable name in square brackets.
        item->setData(Qt::UserRole, QStringLiteral("[%1]").arg(name));
    }
    layout->addWidget(lstVariables1, 2);
    auto* btnInsertVariable1 = Named(new QPushButton(QStringLiteral("插入变量"), box), "btnInsertVariable1");
    layout->addWidget(btnInsertVariable1);

    connect(tvFields1, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { InsertField(item); });
    connect(btnInsertField1, &QPushButton::clicked, this, [this] { InsertField(tvFields1->currentItem()); });
    connect(lstVariables1, &QListWidget::itemDoubleClicked, this, &TReportDesignerFrm::InsertVariable);
    connect(btnInsertVariable1, &QPushButton::clicked, this, &TReportDesignerFrm::InsertVariable);
    return box;
}

void TReportDesignerFrm::BuildView()
{
    vwPage1 = Named(new QGraphicsView(FScene, this), "vwPage1");
    // Dragging on empty page area draws a rubber band that selects objects.
    vwPage1->setDragMode(QGraphicsView::RubberBandDrag);
    vwPage1->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    vwPage1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    vwPage1->setFocusPolicy(Qt::StrongFocus);
    // The viewport's resize events reach eventFilter, so the page-width zoom follows the window
    // size.
    vwPage1->viewport()->installEventFilter(this);
}

void TReportDesignerFrm::BuildLayout(QToolBar* toolbox)
{
    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(BuildBandPanel());
    left->addWidget(BuildFieldPanel());
    left->setSizes({400, 300});

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(vwPage1);
    FProperties = new TDesignPropertyPanel(this);
    // The panel reports each edit with its property id, and ChangeSelected applies the edit to
    // every selected object.
    FProperties->SetChangeHandler([this](int property, const TDesignPropertyPanel::TChange& change) {
        ChangeSelected(property, change);
    });
    split->addWidget(FProperties);
    // Only the page view stretches when the window is resized.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 700, 320});

    lblStatus1 = Named(new QLabel(this), "lblStatus1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tbCommands1);
    layout->addWidget(toolbox);
    layout->addWidget(split, 1);
    layout->addWidget(lblStatus1);
}

// ---------------------------------------------------------------- showing the template

void TReportDesignerFrm::ChangeTemplate(const TReportTemplate& report, const QString& text,
                                        const QList<TObjectRef>& selection, int mergeId)
{
    // An edit that changes nothing leaves the undo stack alone, so no empty steps appear and the
    // modified mark stays as it is.
    if (report == FTemplate)
        return;
    // push runs the command's redo, and that is what shows the new template.
    FUndo->push(new TTemplateChange(*this, report, text, selection, mergeId));
}

void TReportDesignerFrm::ShowTemplate(const TReportTemplate& report, const QList<TObjectRef>& selection)
{
    FTemplate = report;
    // This keeps the current band in range after bands are removed or a template is replaced. For
    // example, with 5 bands and band 4 current, removing one band makes band 3 current.
    FCurrentBand = std::min(FCurrentBand, int(FTemplate.Bands.size()) - 1);
    if (FCurrentBand < 0 && !FTemplate.Bands.isEmpty())
        FCurrentBand = 0;
    // The scene is rebuilt first, because LoadProperties and UpdateCommands read its selection and
    // ApplyZoom reads its scene rect.
    FScene->SetTemplate(FTemplate, selection);
    ApplyZoom();
    LoadBandList();
    LoadProperties();
    UpdateCommands();
}

void TReportDesignerFrm::SetCurrentBand(int band)
{
    if (band < 0 || band >= FTemplate.Bands.size())
        return;
    FCurrentBand = band;
    // Setting the row emits currentRowChanged, and FLoading turns that signal into a no-op.
    if (lstBands1->currentRow() != band) {
        FLoading = true;
        lstBands1->setCurrentRow(band);
        FLoading = false;
    }
    LoadBandProperties();
}

void TReportDesignerFrm::LoadBandList()
{
    FLoading = true;
    lstBands1->clear();
    for (const TReportBand& band : FTemplate.Bands)
        lstBands1->addItem(BandTitle(band));
    // FLoading stays raised through the clear and the refill, so the row signals do not change the
    // current band.
    lstBands1->setCurrentRow(FCurrentBand);
    FLoading = false;
    LoadBandProperties();
}

void TReportDesignerFrm::LoadBandProperties()
{
    // With no bands, or no current band, the whole band property group is disabled.
    const bool any = FCurrentBand >= 0 && FCurrentBand < FTemplate.Bands.size();
    FBandProperties->setEnabled(any);
    if (!any)
        return;
    const TReportBand& band = FTemplate.Bands[FCurrentBand];
    // Filling the controls emits their change signals, and FLoading makes ChangeBand ignore them.
    FLoading = true;
    spnBandHeight1->setValue(band.Height);
    cbxBandDataSet1->setEnabled(UsesDataSet(band.Kind));
    // findData returns -1 for an empty or unknown data set, which leaves the combo blank.
    cbxBandDataSet1->setCurrentIndex(cbxBandDataSet1->findData(band.DataSet));
    edtGroupBy1->setEnabled(UsesGroup(band.Kind));
    edtGroupBy1->setText(band.GroupBy);
    chkStartNewPage1->setChecked(band.StartNewPage);
    FLoading = false;
}

void TReportDesignerFrm::LoadProperties()
{
    const QList<TObjectRef> selection = FScene->Selection();
    if (selection.isEmpty()) {
        FProperties->ShowObject(nullptr, 0);
        return;
    }
    const TObjectRef& first = selection.first();
    // The panel shows the first selected object and is told how many are selected. The pointer
    // refers into FTemplate and is valid only until the next ShowTemplate.
    FProperties->ShowObject(&FTemplate.Bands[first.Band].Objects[first.Object], int(selection.size()));
}

void TReportDesignerFrm::LoadFieldList()
{
    tvFields1->clear();
    for (const auto& [name, set] : FSources.DataSets) {
        auto* top = new QTreeWidgetItem(tvFields1, {name});
        // A null data set still gets its name entry, but with no fields under it.
        if (!set)
            continue;
        for (int index = 0; index < set->FieldCount(); ++index) {
            const TField* field = set->Field(index);
            const QString label = field->DisplayLabel();
            // The caption reads "label (field)" only when the label differs from the field name.
            const QString caption = label == field->FieldName()
                                        ? label
                                        : QStringLiteral("%1 (%2)").arg(label, field->FieldName());
            auto* item = new QTreeWidgetItem(top, {caption});
            // UserRole holds the "[set.field]" expression to insert, and UserRole + 1 holds the
            // label that InsertField uses for the column caption.
            item->setData(0, Qt::UserRole, QStringLiteral("[%1.%2]").arg(name, field->FieldName()));
            item->setData(0, Qt::UserRole + 1, label);
            // Hidden fields can still be inserted but are drawn grey.
            if (!field->Visible())
                item->setForeground(0, Qt::gray);
        }
    }
    // The first data set opens expanded.
    if (tvFields1->topLevelItemCount() > 0)
        tvFields1->topLevelItem(0)->setExpanded(true);
}

void TReportDesignerFrm::UpdateCommands()
{
    const int selected = int(FScene->Selection().size());
    actUndo1->setEnabled(FUndo->canUndo());
    actRedo1->setEnabled(FUndo->canRedo());
    // Deleting needs at least one selected object; aligning and sizing need two or more.
    actDelete1->setEnabled(selected > 0);
    for (QAction* action :
         {actAlignLeft1, actAlignRight1, actAlignTop1, actAlignBottom1, actSameWidth1, actSameHeight1})
        action->setEnabled(selected > 1);
    QString title = QStringLiteral("报表设计");
    if (!FTemplate.Title.isEmpty())
        title += QStringLiteral(" - ") + FTemplate.Title;
    // The star follows the undo stack's clean state.
    if (Modified())
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

// ---------------------------------------------------------------- objects

// Puts a new object into the current band.
void TReportDesignerFrm::AddObject(const TReportObject& object)
{
    // Without a current band there is nowhere to place the object, so the user is asked to add a
    // band first.
    if (FCurrentBand < 0) {
        ShowInfo(QStringLiteral("\r\n请先在左边的报表栏列表中添加一个栏.\t\t"));
        return;
    }
    TReportTemplate report = FTemplate;
    const TObjectRef placed = PlaceObject(report, FCurrentBand, object, FScene->PrintWidth());
    // Only the new object is selected, and focus moves to the page so arrow keys and Del act on
    // it.
    ChangeTemplate(report, QStringLiteral("插入") + ObjectKindName(object.Kind), {placed});
    vwPage1->setFocus();
}

void TReportDesignerFrm::AddText()
{
    TReportObject object;
    object.Text = QStringLiteral("文本");
    object.Rect = QRectF(0, 0, 30, 6);
    AddObject(object);
}

void TReportDesignerFrm::AddLine()
{
    TReportObject object;
    object.Kind = TObjectKind::Line;
    // A line is 50 mm long with zero height, so placing it never raises the band height.
    object.Rect = QRectF(0, 0, 50, 0);
    AddObject(object);
}

void TReportDesignerFrm::AddRectangle()
{
    TReportObject object;
    object.Kind = TObjectKind::Rectangle;
    object.Rect = QRectF(0, 0, 30, 15);
    AddObject(object);
}

void TReportDesignerFrm::AddPicture()
{
    const QByteArray bytes = PickPictureFile(FPictureDir);
    if (bytes.isEmpty())
        return;
    const QImage image = QImage::fromData(bytes);
    TReportObject object;
    object.Kind = TObjectKind::Picture;
    object.Picture = bytes;
    const double width = 30;
    // The height keeps the picture's aspect ratio at 30 mm width: a 400 × 300 image gets 22.5 mm.
    // std::max keeps the division away from zero when the image width is 0.
    object.Rect = QRectF(0, 0, width, width * image.height() / std::max(1, image.width()));
    AddObject(object);
}

void TReportDesignerFrm::AddBarcode()
{
    TReportObject object;
    object.Kind = TObjectKind::Barcode;
    object.Text = QStringLiteral("12345678");
    object.Rect = QRectF(0, 0, 40, 12);
    AddObject(object);
}

// A field put into a data band gets its caption in the column header above it, as in a list.
void TReportDesignerFrm::InsertField(QTreeWidgetItem* item)
{
    const QString expression = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (expression.isEmpty())
        return;
    TReportObject field;
    field.Text = expression;
    field.Rect = QRectF(0, 0, 30, 6);
    // A caption is added only for a master or detail band, and only when the template has a column
    // header band.
    const int header = ColumnHeaderFor(FCurrentBand);
    if (header < 0) {
        AddObject(field);
        return;
    }
    TReportTemplate report = FTemplate;
    const TObjectRef placed = PlaceObject(report, FCurrentBand, field, FScene->PrintWidth());
    TReportObject caption;
    caption.Text = item->data(0, Qt::UserRole + 1).toString();
    caption.Font.Bold = true;
    caption.Rect = QRectF(0, 0, 30, 6);
    // The caption goes into the header at the field's x, so caption and value line up as one
    // column.
    PlaceObject(report, header, caption, FScene->PrintWidth(),
                report.Bands[placed.Band].Objects[placed.Object].Rect.left());
    // Field and caption form a single undo step, and only the field is selected.
    ChangeTemplate(report, QStringLiteral("插入字段"), {placed});
    vwPage1->setFocus();
}

int TReportDesignerFrm::ColumnHeaderFor(int band) const
{
    // The first column header band in the template, wherever it stands, serves every data band.
    if (band < 0 || !UsesDataSet(FTemplate.Bands[band].Kind))
        return -1;
    for (int other = 0; other < FTemplate.Bands.size(); ++other) {
        if (FTemplate.Bands[other].Kind == TBandKind::ColumnHeader)
            return other;
    }
    return -1;
}

void TReportDesignerFrm::InsertVariable()
{
    QListWidgetItem* item = lstVariables1->currentItem();
    if (!item)
        return;
    TReportObject object;
    object.Text = item->data(Qt::UserRole).toString();
    object.Rect = QRectF(0, 0, 30, 6);
    AddObject(object);
}

void TReportDesignerFrm::DeleteObjects()
{
    QList<TObjectRef> selection = FScene->Selection();
    if (selection.isEmpty())
        return;
    // Removing from the highest band and index downward keeps the remaining indices valid. To
    // delete objects 1 and 3 of a band, 3 goes first; removing 1 first would shift 3 to index 2.
    std::sort(selection.begin(), selection.end(), [](const TObjectRef& a, const TObjectRef& b) {
        return a.Band != b.Band ? a.Band > b.Band : a.Object > b.Object;
    });
    TReportTemplate report = FTemplate;
    for (const TObjectRef& ref : selection)
        report.Bands[ref.Band].Objects.removeAt(ref.Object);
    // The selection is emptied, since the removed objects no longer exist.
    ChangeTemplate(report, QStringLiteral("删除"), {});
}

// Geometry from the scene; an object dragged into another band moves to the end of that band.
void TReportDesignerFrm::PlaceObjects(const QList<TObjectPlacement>& placements)
{
    TReportTemplate report = FTemplate;
    QList<TObjectRef> leaving;
    QList<QPair<int, TReportObject>> arriving;
    for (const TObjectPlacement& placement : placements) {
        // The new rect is written in place first; it is in mm relative to the band the object
        // lands in.
        TReportObject& object = report.Bands[placement.Ref.Band].Objects[placement.Ref.Object];
        object.Rect = placement.Rect;
        // An object that changed band is copied with its new rect, to be appended to the new band
        // later, and is marked for removal from the old one.
        if (placement.Band != placement.Ref.Band) {
            leaving.append(placement.Ref);
            arriving.append({placement.Band, object});
        }
    }
    QList<TObjectRef> selection;
    for (const TObjectRef& ref : FScene->Selection()) {
        // Objects that left are selected again in their new band further below.
        if (leaving.contains(ref))
            continue;
        // Each object that stays selected moves down by the number of removed objects before it in
        // the same band. For example, with object 1 leaving band 0, selected object 3 becomes 2.
        const auto shift = std::count_if(leaving.begin(), leaving.end(), [&](const TObjectRef& gone) {
            return gone.Band == ref.Band && gone.Object < ref.Object;
        });
        selection.append({ref.Band, ref.Object - int(shift)});
    }
    // Sorting in descending order again keeps the indices of the removals valid.
    std::sort(leaving.begin(), leaving.end(), [](const TObjectRef& a, const TObjectRef& b) {
        return a.Band != b.Band ? a.Band > b.Band : a.Object > b.Object;
    });
    for (const TObjectRef& ref : leaving)
        report.Bands[ref.Band].Objects.removeAt(ref.Object);
    for (const auto& [band, object] : arriving) {
        // Arriving objects are appended after all removals, so their indices count only the
        // objects left in the band, and they stay selected.
        report.Bands[band].Objects.append(object);
        selection.append({band, int(report.Bands[band].Objects.size()) - 1});
    }
    ChangeTemplate(report, QStringLiteral("移动"), selection);
}

void TReportDesignerFrm::AlignObjects(int how)
{
    const QList<TObjectRef> selection = FScene->Selection();
    if (selection.size() < 2)
        return;
    TReportTemplate report = FTemplate;
    auto rect = [&report](const TObjectRef& ref) -> QRectF& {
        return report.Bands[ref.Band].Objects[ref.Object].Rect;
    };
    // SameWidths and SameHeights copy the first selected object's size, and the edge modes start
    // from its edge.
    const QRectF first = rect(selection.first());
    double edge = how == AlignLefts || how == AlignRights ? first.left() : first.top();
    // Left and top take the smallest edge, right and bottom the largest: rights at 40, 55 and 50
    // all move to 55. Rects are relative to each object's own band, so vertical alignment across
    // bands matches band-relative positions.
    for (const TObjectRef& ref : selection) {
        const QRectF& r = rect(ref);
        if (how == AlignLefts)
            edge = std::min(edge, r.left());
        else if (how == AlignRights)
            edge = std::max(edge, r.right());
        else if (how == AlignTops)
            edge = std::min(edge, r.top());
        else if (how == AlignBottoms)
            edge = std::max(edge, r.bottom());
    }
    for (const TObjectRef& ref : selection) {
        QRectF& r = rect(ref);
        if (how == AlignLefts)
            r.moveLeft(edge);
        else if (how == AlignRights)
            r.moveRight(edge);
        else if (how == AlignTops)
            r.moveTop(edge);
        else if (how == AlignBottoms)
            r.moveBottom(edge);
        else if (how == SameWidths)
            r.setWidth(first.width());
        else
            r.setHeight(first.height());
    }
    ChangeTemplate(report, QStringLiteral("对齐"), selection);
}

void TReportDesignerFrm::ChangeSelected(int property, const std::function<void(TReportObject&)>& change)
{
    const QList<TObjectRef> selection = FScene->Selection();
    // FLoading keeps the panel's own filling from turning into edits.
    if (FLoading || selection.isEmpty())
        return;
    TReportTemplate report = FTemplate;
    for (const TObjectRef& ref : selection)
        change(report.Bands[ref.Band].Objects[ref.Object]);
    // Passing the property id lets repeated edits of one property merge into a single undo step.
    ChangeTemplate(report, QStringLiteral("修改属性"), selection, property);
}

// ---------------------------------------------------------------- bands

void TReportDesignerFrm::AddBand()
{
    TReportBand band;
    band.Kind = TBandKind(cbxBandKind1->currentData().toInt());
    // Bands of the same kind are counted to number the name: a second master band gets the kind
    // name followed by 2.
    const int count =
        int(std::count_if(FTemplate.Bands.begin(), FTemplate.Bands.end(),
                          [&band](const TReportBand& other) { return other.Kind == band.Kind; }));
    band.Name = QStringLiteral("%1%2").arg(BandKindName(band.Kind)).arg(count + 1);
    // A new master band reads the first data set and a new detail band the second, when those data
    // sets exist.
    if (band.Kind == TBandKind::MasterData && !FSources.DataSets.isEmpty())
        band.DataSet = FSources.DataSets.first().first;
    if (band.Kind == TBandKind::DetailData && FSources.DataSets.size() > 1)
        band.DataSet = FSources.DataSets[1].first;
    TReportTemplate report = FTemplate;
    // The band is inserted right after the current band, or at the end when there is none. It
    // becomes current before ShowTemplate runs, so the list selects it.
    const int at = FCurrentBand < 0 ? int(report.Bands.size()) : FCurrentBand + 1;
    report.Bands.insert(at, band);
    FCurrentBand = at;
    ChangeTemplate(report, QStringLiteral("添加栏"), {});
}

void TReportDesignerFrm::RemoveBand()
{
    if (FCurrentBand < 0)
        return;
    TReportTemplate report = FTemplate;
    // ShowTemplate clamps the current band afterwards, so removing the last band makes the one
    // before it current.
    report.Bands.removeAt(FCurrentBand);
    ChangeTemplate(report, QStringLiteral("删除栏"), {});
}

void TReportDesignerFrm::MoveBand(int by)
{
    const int target = FCurrentBand + by;
    if (FCurrentBand < 0 || target < 0 || target >= FTemplate.Bands.size())
        return;
    TReportTemplate report = FTemplate;
    // The current band follows the band that was moved.
    report.Bands.swapItemsAt(FCurrentBand, target);
    FCurrentBand = target;
    ChangeTemplate(report, QStringLiteral("移动栏"), {});
}

void TReportDesignerFrm::ChangeBand(int property, const std::function<void(TReportBand&)>& change)
{
    // FLoading filters out the signals raised by LoadBandProperties.
    if (FLoading || FCurrentBand < 0)
        return;
    TReportTemplate report = FTemplate;
    change(report.Bands[FCurrentBand]);
    // Band edits keep the object selection as it was.
    ChangeTemplate(report, QStringLiteral("修改栏"), FScene->Selection(), property);
}

// ---------------------------------------------------------------- view

void TReportDesignerFrm::ApplyGrid()
{
    // The grid step is the value chosen in the combo, in mm.
    FScene->SetGrid(cbxGrid1->currentData().toDouble(), actSnap1->isChecked());
}

// A zoom of 0 fits the page's width into the view, also as the view or the page changes.
void TReportDesignerFrm::ApplyZoom()
{
    const double zoom = cbxZoom1->currentData().toDouble();
    const double fitting = (vwPage1->viewport()->width() - 8) / FScene->sceneRect().width();
    // A fixed zoom converts to pixels per mm through the screen dpi: 100% at 96 dpi gives 96 /
    // 25.4 ≈ 3.78. Page width divides the viewport width less 8 pixels by the scene width: 808 px
    // over 200 mm gives 4, and the result never drops below 0.5.
    const double pixelsPerMm = zoom > 0 ? zoom * logicalDpiX() / 25.4 : std::max(0.5, fitting);
    vwPage1->setTransform(QTransform::fromScale(pixelsPerMm, pixelsPerMm));
}

bool TReportDesignerFrm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on to TaFrm::eventFilter, so the resize itself is not swallowed.
    if (watched == vwPage1->viewport() && event->type() == QEvent::Resize)
        ApplyZoom();
    return TaFrm::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

bool TReportDesignerFrm::Save()
{
    try {
        // The template is written to the store under the id the designer was opened with.
        TReportStore::SaveTemplate(FId, FTemplate.ToXml());
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return false;
    }
    // Only a successful save marks the stack clean. A database error leaves the modified mark in
    // place and returns false.
    FUndo->setClean();
    lblStatus1->setText(QStringLiteral("报表样式已保存."));
    return true;
}

QString TReportDesignerFrm::FileDirectory() const
{
    // File dialogs start in the folder of the last file opened or saved, or else in the program
    // home.
    return FLastFile.isEmpty() ? ProgramHome() : QFileInfo(FLastFile).absolutePath();
}

void TReportDesignerFrm::SaveAs()
{
    QString file = Prompter().SaveFileName(QStringLiteral("另存为"), FileDirectory(), TemplateFilter);
    if (file.isEmpty())
        return;
    // A file name without a suffix gets the fr3 extension.
    if (QFileInfo(file).suffix().isEmpty())
        file += u'.' + TemplateExtension;
    QSaveFile output(file);
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    if (!output.open(QIODevice::WriteOnly) || output.write(FTemplate.ToXml()) < 0 || !output.commit()) {
        ShowInfo(QStringLiteral("\r\n无法写入文件 %1.\t\t").arg(QDir::toNativeSeparators(file)));
        return;
    }
    // Saving to a file does not mark the stack clean; only Save does.
    FLastFile = file;
    lblStatus1->setText(QStringLiteral("已另存为 %1").arg(QDir::toNativeSeparators(file)));
}

void TReportDesignerFrm::Open()
{
    const QString file = Prompter().OpenFileName(QStringLiteral("打开"), FileDirectory(), TemplateFilter);
    if (file.isEmpty())
        return;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        ShowInfo(QStringLiteral("\r\n无法读取文件 %1.\t\t").arg(QDir::toNativeSeparators(file)));
        return;
    }
    const QByteArray xml = input.readAll();
    TReportTemplate loaded;
    QString error;
    // One error message is chosen: an empty file, the parser's own message, or a general one when
    // the parser gave none.
    if (xml.trimmed().isEmpty())
        error = QStringLiteral("文件是空的.");
    else if (TReportTemplate::FromXml(xml, loaded, error))
        error.clear();
    else if (error.isEmpty())
        error = QStringLiteral("无法识别文件内容.");
    if (!error.isEmpty()) {
        ShowInfo(
            QStringLiteral("\r\n%1 不是报表样式文件:\r\n%2\t\t").arg(QDir::toNativeSeparators(file), error));
        return;
    }
    FLastFile = file;
    // Opening makes the first band current. The loaded template goes through ChangeTemplate, so
    // opening a file can be undone and leaves the window modified.
    FCurrentBand = loaded.Bands.isEmpty() ? -1 : 0;
    ChangeTemplate(loaded, QStringLiteral("打开"), {});
    lblStatus1->setText(QStringLiteral("已打开 %1").arg(QDir::toNativeSeparators(file)));
}

void TReportDesignerFrm::Preview()
{
    // With no handler set, Preview does nothing; TRep::Design sets this handler.
    if (OnPreview)
        OnPreview(FTemplate);
}

void TReportDesignerFrm::EditPage()
{
    TPageSetup page = FTemplate.Page;
    // When the page dialog is cancelled, nothing changes.
    if (!TPageSetupFrm::Edit(page, this))
        return;
    TReportTemplate report = FTemplate;
    report.Page = page;
    ChangeTemplate(report, QStringLiteral("页面设置"), FScene->Selection());
}

bool TReportDesignerFrm::AskSaveChanges()
{
    if (!Modified())
        return true;
    switch (Prompter().Ask(TPrompter::Question, QStringLiteral("\r\n报表样式已修改, 是否保存?\t\t"),
                           TPrompter::Yes | TPrompter::No | TPrompter::Cancel, TPrompter::Yes)) {
    case TPrompter::Yes:
        // Answering Yes closes the designer only when the save succeeded.
        return Save();
    case TPrompter::No:
        return true;
    default:
        // Cancel, or any other answer, keeps the designer open.
        return false;
    }
}

// Closing by 关闭, the title bar or Esc: unsaved changes are offered for saving first.
void TReportDesignerFrm::reject()
{
    if (AskSaveChanges())
        TaFrm::reject();
}
