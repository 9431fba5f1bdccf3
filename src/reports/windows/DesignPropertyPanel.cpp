/*
 * A scroll-area panel whose editing controls are all built once, in the constructor, into a single
 * form. ShowObject copies a selected object's values into those controls while FLoading is set, so
 * the change signals this causes are dropped in Edit. After that, each user change becomes a
 * TChange lambda tagged with a TProperty number and goes to the handler given to SetChangeHandler.
 * FShown keeps the last shown object so the colour dialogs can start from its colours. The
 * checkbox-backed boolean fields are listed in FFlags as box and accessor pairs, which ShowFlags
 * and EnableFor walk.
 */
#include "DesignPropertyPanel.h"

#include "ProgramHome.h"
#include "ReportPages.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString PictureFilter = QStringLiteral("图片文件|*.png;*.jpg;*.jpeg;*.bmp;*.gif|所有文件|*.*");

// The first entry is an empty string, so the combo offers no format first; the combo is editable,
// so other format strings can also be typed.
const QStringList DisplayFormats = {QString(),
                                    QStringLiteral("#,##0.00"),
                                    QStringLiteral("0.00"),
                                    QStringLiteral("0"),
                                    QStringLiteral("yyyy-MM-dd"),
                                    QStringLiteral("yyyy-MM-dd hh:mm:ss"),
                                    QStringLiteral("yyyy年M月d日")};

// Each control sends its own number as the property argument to the change handler, starting at 1;
// the four geometry spin boxes each have a separate value.
enum TProperty
{
    PropText = 1,
    PropFontFamily,
    PropFontSize,
    PropBold,
    PropItalic,
    PropUnderline,
    PropHAlign,
    PropVAlign,
    PropWordWrap,
    PropStretch,
    PropFrameLeft,
    PropFrameTop,
    PropFrameRight,
    PropFrameBottom,
    PropFrameWidth,
    PropLineWidth,
    PropFill,
    PropTextColor,
    PropFormat,
    PropPicture,
    PropBarcode,
    PropLeft,
    PropTop,
    PropWidth,
    PropHeight
};

// An invalid colour shows the no-colour caption and clears the style sheet. A valid colour becomes
// the button background, with white or black lettering by lightness: QColor(0, 0, 128) has
// lightness (128 + 0) / 2 = 64, below 128, so its lettering is white.
void ShowColour(QPushButton* button, const QColor& colour)
{
    button->setText(colour.isValid() ? colour.name() : QStringLiteral("无"));
    const QColor ink = colour.lightness() < 128 ? Qt::white : Qt::black;
    button->setStyleSheet(
        colour.isValid() ? QStringLiteral("background-color: %1; color: %2").arg(colour.name(), ink.name())
                         : QString());
}

// findData returns -1 when no item carries the value, and setCurrentIndex(-1) leaves the combo
// blank. For example, an alignment with no horizontal bit looks up 0, which no item has.
void SelectData(QComboBox* box, int data)
{
    box->setCurrentIndex(box->findData(data));
}

} // namespace

// Returns an empty string for any value outside the five listed kinds.
QString ObjectKindName(TObjectKind kind)
{
    switch (kind) {
    case TObjectKind::Text:
        return QStringLiteral("文本");
    case TObjectKind::Line:
        return QStringLiteral("直线");
    case TObjectKind::Rectangle:
        return QStringLiteral("矩形");
    case TObjectKind::Picture:
        return QStringLiteral("图片");
    case TObjectKind::Barcode:
        return QStringLiteral("条码");
    }
    return {};
}

// The picture folder starts at ProgramHome() and afterwards follows the user's choices. The Build
// calls run in the order their rows appear in the form.
TDesignPropertyPanel::TDesignPropertyPanel(QWidget* parent)
    : QScrollArea(parent), FPictureDir(ProgramHome()), FContent(new QWidget(this))
{
    setObjectName(QStringLiteral("scrProperties1"));
    auto* form = new QFormLayout(FContent);
    // The object caption spans the whole first row, with no label beside it.
    lblObject1 = Named(new QLabel(FContent), "lblObject1");
    form->addRow(lblObject1);
    BuildText(form);
    BuildFont(form);
    BuildAlignment(form);
    BuildFrame(form);
    BuildColours(form);
    BuildKinds(form);
    BuildGeometry(form);
    setWidget(FContent);
    setWidgetResizable(true);
    setMinimumWidth(300);
    // With no object, the content is disabled and the no-selection caption is shown, so the panel
    // starts empty until ShowObject is called again.
    ShowObject(nullptr, 0);
}

// Gives the control an object name and hands it back, so it can be created, named and stored in
// one expression. EnableFor relies on these names through the chkFrame prefix.
template <class T> T* TDesignPropertyPanel::Named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Drops edits while ShowObject is filling the controls, so programmatic setValue and setChecked
// calls are not sent back as user edits. Edits are also dropped while no handler has been set.
void TDesignPropertyPanel::Edit(int property, const TChange& change)
{
    if (!FLoading && FOnChange)
        FOnChange(property, change);
}

// field returns a reference into an object. It is used to write the flag in the change and to read
// it in ShowFlags. A captureless lambda converts to this function pointer, which is why the
// callers pass lambdas with no captures.
QCheckBox* TDesignPropertyPanel::AddFlag(QLayout* row, const char* name, const QString& caption, int property,
                                         bool& (*field)(TReportObject&))
{
    auto* box = Named(new QCheckBox(caption, FContent), name);
    row->addWidget(box);
    FFlags.append({box, field});
    // toggled also fires for setChecked in ShowFlags; Edit discards those calls because FLoading
    // is set then.
    connect(box, &QCheckBox::toggled, this, [this, property, field](bool on) {
        Edit(property, [field, on](TReportObject& object) { field(object) = on; });
    });
    return box;
}

// Creates a millimetre spin box with one decimal place and a 0.1 step. setValue clamps to the
// range and rounds to one decimal, so 12.34 is shown as 12.3.
QDoubleSpinBox* TDesignPropertyPanel::AddLength(const char* name, double minimum, double maximum)
{
    auto* spin = Named(new QDoubleSpinBox(FContent), name);
    spin->setRange(minimum, maximum);
    spin->setDecimals(1);
    spin->setSingleStep(0.1);
    spin->setSuffix(QStringLiteral(" 毫米"));
    return spin;
}

void TDesignPropertyPanel::BuildText(QFormLayout* form)
{
    edtText1 = Named(new QPlainTextEdit(FContent), "edtText1");
    edtText1->setFixedHeight(64);
    form->addRow(QStringLiteral("文本:"), edtText1);
    // textChanged fires on every keystroke, and each time the whole current text is sent as a
    // PropText edit.
    connect(edtText1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = edtText1->toPlainText();
        Edit(PropText, [text](TReportObject& object) { object.Text = text; });
    });
    cbxFormat1 = Named(new QComboBox(FContent), "cbxFormat1");
    // The combo is editable, so currentTextChanged fires while the user types, and every
    // intermediate string becomes a PropFormat edit.
    cbxFormat1->setEditable(true);
    cbxFormat1->addItems(DisplayFormats);
    form->addRow(QStringLiteral("显示格式:"), cbxFormat1);
    connect(cbxFormat1, &QComboBox::currentTextChanged, this, [this](const QString& format) {
        Edit(PropFormat, [format](TReportObject& object) { object.DisplayFormat = format; });
    });
}

void TDesignPropertyPanel::BuildFont(QFormLayout* form)
{
    cbxFontFamily1 = Named(new QFontComboBox(FContent), "cbxFontFamily1");
    form->addRow(QStringLiteral("字体:"), cbxFontFamily1);
    // Only the family name is taken from the chosen font; size and style have their own controls.
    connect(cbxFontFamily1, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        const QString family = font.family();
        Edit(PropFontFamily, [family](TReportObject& object) { object.Font.Family = family; });
    });
    spnFontSize1 = Named(new QDoubleSpinBox(FContent), "spnFontSize1");
    spnFontSize1->setRange(4, 96);
    spnFontSize1->setDecimals(1);
    form->addRow(QStringLiteral("字号:"), spnFontSize1);
    connect(spnFontSize1, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        Edit(PropFontSize, [size](TReportObject& object) { object.Font.Size = size; });
    });
    // Bold, italic and underline share one row. Their accessors return references into Font so the
    // same lambdas serve reading and writing.
    auto* style = new QHBoxLayout;
    AddFlag(style, "chkBold1", QStringLiteral("粗体"), PropBold,
            [](TReportObject& o) -> bool& { return o.Font.Bold; });
    AddFlag(style, "chkItalic1", QStringLiteral("斜体"), PropItalic,
            [](TReportObject& o) -> bool& { return o.Font.Italic; });
    AddFlag(style, "chkUnderline1", QStringLiteral("下划线"), PropUnderline,
            [](TReportObject& o) -> bool& { return o.Font.Underline; });
    form->addRow(QStringLiteral("字形:"), style);
}

void TDesignPropertyPanel::BuildAlignment(QFormLayout* form)
{
    cbxHAlign1 = Named(new QComboBox(FContent), "cbxHAlign1");
    cbxHAlign1->addItem(QStringLiteral("左对齐"), int(Qt::AlignLeft));
    cbxHAlign1->addItem(QStringLiteral("居中"), int(Qt::AlignHCenter));
    cbxHAlign1->addItem(QStringLiteral("右对齐"), int(Qt::AlignRight));
    cbxHAlign1->addItem(QStringLiteral("两端对齐"), int(Qt::AlignJustify));
    cbxVAlign1 = Named(new QComboBox(FContent), "cbxVAlign1");
    cbxVAlign1->addItem(QStringLiteral("顶端"), int(Qt::AlignTop));
    cbxVAlign1->addItem(QStringLiteral("居中"), int(Qt::AlignVCenter));
    cbxVAlign1->addItem(QStringLiteral("底端"), int(Qt::AlignBottom));
    auto* align = new QHBoxLayout;
    align->addWidget(cbxHAlign1);
    align->addWidget(cbxVAlign1);
    form->addRow(QStringLiteral("对齐:"), align);
    // Each combo is paired with the mask of its own axis, so an edit clears only that axis's bits
    // before adding the chosen flag. For example, AlignRight|AlignBottom with centre picked
    // becomes AlignBottom|AlignHCenter.
    const QList<std::tuple<QComboBox*, int, int>> boxes = {{cbxHAlign1, PropHAlign, Qt::AlignHorizontal_Mask},
                                                           {cbxVAlign1, PropVAlign, Qt::AlignVertical_Mask}};
    for (const auto& [box, property, mask] : boxes) {
        connect(box, &QComboBox::currentIndexChanged, this, [this, box, property, mask] {
            // The item data holds the Qt alignment flag stored by addItem above.
            const int flag = box->currentData().toInt();
            Edit(property, [flag, mask](TReportObject& object) {
                object.Alignment = (object.Alignment & ~mask) | flag;
            });
        });
    }
    auto* flow = new QHBoxLayout;
    AddFlag(flow, "chkWordWrap1", QStringLiteral("自动换行"), PropWordWrap,
            [](TReportObject& o) -> bool& { return o.WordWrap; });
    AddFlag(flow, "chkStretch1", QStringLiteral("随内容伸展"), PropStretch,
            [](TReportObject& o) -> bool& { return o.Stretch; });
    // An empty label puts the word-wrap and stretch flags under the alignment row without a
    // caption of their own.
    form->addRow(QString(), flow);
}

void TDesignPropertyPanel::BuildFrame(QFormLayout* form)
{
    auto* frame = new QHBoxLayout;
    // All four frame flags are named with the chkFrame prefix; EnableFor keeps boxes with that
    // prefix enabled for every object kind.
    AddFlag(frame, "chkFrameLeft1", QStringLiteral("左"), PropFrameLeft,
            [](TReportObject& o) -> bool& { return o.Frame.Left; });
    AddFlag(frame, "chkFrameTop1", QStringLiteral("上"), PropFrameTop,
            [](TReportObject& o) -> bool& { return o.Frame.Top; });
    AddFlag(frame, "chkFrameRight1", QStringLiteral("右"), PropFrameRight,
            [](TReportObject& o) -> bool& { return o.Frame.Right; });
    AddFlag(frame, "chkFrameBottom1", QStringLiteral("下"), PropFrameBottom,
            [](TReportObject& o) -> bool& { return o.Frame.Bottom; });
    form->addRow(QStringLiteral("边框:"), frame);
    // The frame width and the line width each range from 0.1 to 5 mm.
    spnFrameWidth1 = AddLength("spnFrameWidth1", 0.1, 5);
    form->addRow(QStringLiteral("边框线宽:"), spnFrameWidth1);
    connect(spnFrameWidth1, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        Edit(PropFrameWidth, [width](TReportObject& object) { object.Frame.Width = width; });
    });
    spnLineWidth1 = AddLength("spnLineWidth1", 0.1, 5);
    form->addRow(QStringLiteral("线宽:"), spnLineWidth1);
    connect(spnLineWidth1, &QDoubleSpinBox::valueChanged, this, [this](double width) {
        Edit(PropLineWidth, [width](TReportObject& object) { object.LineWidth = width; });
    });
}

void TDesignPropertyPanel::BuildColours(QFormLayout* form)
{
    auto* fill = new QHBoxLayout;
    btnFill1 = Named(new QPushButton(FContent), "btnFill1");
    // The transparent button stores an invalid QColor, which ShowColour displays as no colour.
    btnNoFill1 = Named(new QPushButton(QStringLiteral("透明"), FContent), "btnNoFill1");
    // A stretch factor of 1 lets the colour button take the row's spare width next to the fixed
    // transparent button.
    fill->addWidget(btnFill1, 1);
    fill->addWidget(btnNoFill1);
    form->addRow(QStringLiteral("填充色:"), fill);
    connect(btnFill1, &QPushButton::clicked, this, [this] { PickColour(true); });
    connect(btnNoFill1, &QPushButton::clicked, this,
            [this] { Edit(PropFill, [](TReportObject& object) { object.Fill = QColor(); }); });
    btnTextColor1 = Named(new QPushButton(FContent), "btnTextColor1");
    form->addRow(QStringLiteral("文字颜色:"), btnTextColor1);
    connect(btnTextColor1, &QPushButton::clicked, this, [this] { PickColour(false); });
}

void TDesignPropertyPanel::BuildKinds(QFormLayout* form)
{
    btnPicture1 = Named(new QPushButton(QStringLiteral("选择图片文件..."), FContent), "btnPicture1");
    form->addRow(QStringLiteral("图片:"), btnPicture1);
    connect(btnPicture1, &QPushButton::clicked, this, &TDesignPropertyPanel::PickPicture);
    // The item data is the TBarcodeKind as an int; the handler below casts it back.
    cbxBarcode1 = Named(new QComboBox(FContent), "cbxBarcode1");
    cbxBarcode1->addItem(QStringLiteral("Code 128"), int(TBarcodeKind::Code128));
    cbxBarcode1->addItem(QStringLiteral("EAN-13"), int(TBarcodeKind::Ean13));
    cbxBarcode1->addItem(QStringLiteral("QR 码"), int(TBarcodeKind::QrCode));
    form->addRow(QStringLiteral("条码类型:"), cbxBarcode1);
    connect(cbxBarcode1, &QComboBox::currentIndexChanged, this, [this] {
        const auto kind = TBarcodeKind(cbxBarcode1->currentData().toInt());
        Edit(PropBarcode, [kind](TReportObject& object) { object.Barcode = kind; });
    });
}

void TDesignPropertyPanel::BuildGeometry(QFormLayout* form)
{
    // The tuples hold pointers to the member pointers, so the loop both creates each spin box and
    // stores it in its member.
    const QList<std::tuple<QDoubleSpinBox**, const char*, QString, int>> boxes = {
        {&spnLeft1, "spnLeft1", QStringLiteral("左:"), PropLeft},
        {&spnTop1, "spnTop1", QStringLiteral("上:"), PropTop},
        {&spnWidth1, "spnWidth1", QStringLiteral("宽:"), PropWidth},
        {&spnHeight1, "spnHeight1", QStringLiteral("高:"), PropHeight}};
    for (const auto& [spin, name, caption, property] : boxes) {
        // Width and height cannot go below 0, left and top can go down to -500 mm, and all four go
        // up to 2000 mm.
        const bool size = property == PropWidth || property == PropHeight;
        *spin = AddLength(name, size ? 0 : -500, 2000);
        form->addRow(caption, *spin);
        // The property is copied into which because a structured binding cannot be captured by a
        // lambda before C++20.
        connect(*spin, &QDoubleSpinBox::valueChanged, this, [this, which = property](double value) {
            Edit(which, [which, value](TReportObject& object) {
                // moveLeft and moveTop keep the size, while setWidth and setHeight keep the
                // top-left corner. With Rect (10, 20, 30, 5), Left 15 gives (15, 20, 30, 5) and
                // Width 40 gives (10, 20, 40, 5).
                if (which == PropLeft)
                    object.Rect.moveLeft(value);
                else if (which == PropTop)
                    object.Rect.moveTop(value);
                else if (which == PropWidth)
                    object.Rect.setWidth(value);
                else
                    object.Rect.setHeight(value);
            });
        });
    }
}

// An empty name from the prompter means the dialog was cancelled. The folder is remembered before
// the file is read, so even a file that turns out unreadable moves the next dialog's start there.
QByteArray PickPictureFile(QString& dir)
{
    const QString file = Prompter().OpenFileName(QStringLiteral("选择图片"), dir, PictureFilter);
    if (file.isEmpty())
        return {};
    dir = QFileInfo(file).absolutePath();
    QFile input(file);
    // A file that cannot be opened yields empty bytes, which QImage::fromData reports as a null
    // image and so leads to the message below.
    const QByteArray bytes = input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
    if (QImage::fromData(bytes).isNull()) {
        ShowInfo(QStringLiteral("\r\n无法读取图片文件 %1.\t\t").arg(QDir::toNativeSeparators(file)));
        return {};
    }
    return bytes;
}

// PickPictureFile returns empty bytes both for a cancel and for an unreadable file, and in either
// case no edit is sent.
void TDesignPropertyPanel::PickPicture()
{
    const QByteArray bytes = PickPictureFile(FPictureDir);
    if (bytes.isEmpty())
        return;
    // The change only touches Picture-kind objects, so in a mixed selection the other objects keep
    // their data.
    Edit(PropPicture, [bytes](TReportObject& object) {
        if (object.Kind == TObjectKind::Picture)
            object.Picture = bytes;
    });
}

// The dialog starts from the colour of the object ShowObject last showed, or from white when that
// colour is invalid. A cancelled dialog sends nothing.
void TDesignPropertyPanel::PickColour(bool fill)
{
    const QColor shown = fill ? FShown.Fill : FShown.TextColor;
    QColorDialog dialog(shown.isValid() ? shown : QColor(Qt::white), this);
    dialog.setWindowTitle(fill ? QStringLiteral("填充色") : QStringLiteral("文字颜色"));
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const QColor colour = dialog.currentColor();
    Edit(fill ? PropFill : PropTextColor,
         [fill, colour](TReportObject& object) { (fill ? object.Fill : object.TextColor) = colour; });
}

// The pointer converts to bool, so a null object disables every control. On null, FShown and the
// controls keep their previous values and only the caption changes.
void TDesignPropertyPanel::ShowObject(const TReportObject* object, int count)
{
    FContent->setEnabled(object);
    if (!object) {
        lblObject1->setText(QStringLiteral("未选中对象"));
        return;
    }
    FShown = *object;
    QString caption = ObjectKindName(object->Kind);
    if (!object->Name.isEmpty())
        caption = QStringLiteral("%1 (%2)").arg(object->Name, caption);
    lblObject1->setText(count > 1 ? QStringLiteral("选中 %1 个对象").arg(count) : caption);
    // FLoading is raised before any control is set, because every setter below can emit a change
    // signal; EnableFor runs first inside the same window.
    FLoading = true;
    EnableFor(object->Kind);
    // Set only when different, so that typing keeps its cursor.
    if (edtText1->toPlainText() != object->Text)
        edtText1->setPlainText(object->Text);
    if (cbxFormat1->currentText() != object->DisplayFormat)
        cbxFormat1->setEditText(object->DisplayFormat);
    // An object with no family shows DefaultReportFont; setting the combo does not write that
    // default back, since Edit ignores it while loading.
    cbxFontFamily1->setCurrentFont(
        QFont(object->Font.Family.isEmpty() ? DefaultReportFont : object->Font.Family));
    spnFontSize1->setValue(object->Font.Size);
    SelectData(cbxHAlign1, object->Alignment & Qt::AlignHorizontal_Mask);
    SelectData(cbxVAlign1, object->Alignment & Qt::AlignVertical_Mask);
    ShowFlags(*object);
    spnFrameWidth1->setValue(object->Frame.Width);
    spnLineWidth1->setValue(object->LineWidth);
    ShowColour(btnFill1, object->Fill);
    ShowColour(btnTextColor1, object->TextColor);
    SelectData(cbxBarcode1, int(object->Barcode));
    spnLeft1->setValue(object->Rect.left());
    spnTop1->setValue(object->Rect.top());
    spnWidth1->setValue(object->Rect.width());
    spnHeight1->setValue(object->Rect.height());
    // Cleared only after every control is set, so later changes are treated as user edits again.
    FLoading = false;
}

void TDesignPropertyPanel::ShowFlags(const TReportObject& object)
{
    // The accessors need a non-const object, so they read from a copy; nothing is written through
    // it.
    TReportObject copy = object;
    for (const auto& [box, field] : FFlags)
        box->setChecked(field(copy));
}

// Text objects enable every text control. Lines and rectangles disable the text box and enable
// only line width. Pictures and barcodes keep the text box but lose the font, format and alignment
// controls. Frame flags stay enabled for every kind, and fill, frame width and geometry are never
// disabled here.
void TDesignPropertyPanel::EnableFor(TObjectKind kind)
{
    const bool text = kind == TObjectKind::Text;
    const bool lines = kind == TObjectKind::Line || kind == TObjectKind::Rectangle;
    edtText1->setEnabled(!lines);
    for (QWidget* control : std::initializer_list<QWidget*>{cbxFormat1, cbxFontFamily1, spnFontSize1,
                                                            cbxHAlign1, cbxVAlign1, btnTextColor1})
        control->setEnabled(text);
    for (const auto& [box, field] : FFlags)
        box->setEnabled(text || box->objectName().startsWith(QLatin1String("chkFrame")));
    spnLineWidth1->setEnabled(lines);
    btnPicture1->setEnabled(kind == TObjectKind::Picture);
    cbxBarcode1->setEnabled(kind == TObjectKind::Barcode);
}
