/*
 * Keeps the stored images of one employee in two forms: as REmpimg rows in FImages and as photos
 * in the image box, tied together by each photo's tag, which holds the row's Id. ShowEmployee
 * reloads both. Open, add, rename and delete each check the edit right and write to the image
 * store, and they change the row and its photo only after the store succeeded, so the box keeps
 * matching what was saved. The four actions serve the tool buttons and the menus alike, and
 * UpdateActions enables open, rename and delete only while a photo is selected.
 */
#include "EmpImagesFra.h"

#include "Database.h"
#include "DatabaseError.h"
#include "EmpimgSet.h"
#include "ImageDlgFrm.h"
#include "Operator.h"
#include "qxImageBox.h"
#include "qxLib.h"
#include "qxPhoto.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The operator right checked before any stored image is changed.
constexpr int EditRight = 9;
const QString SaveFailed = QStringLiteral("\r\n没有成功保存图片信息.\t");
const QString DeleteFailed = QStringLiteral("没有返回成功删除的标志,记录可能已被其他用户删除.");

void ShowSaveFailed()
{
    Prompter().Ask(TPrompter::Critical, SaveFailed, TPrompter::Ok, TPrompter::Ok);
}

} // namespace

TEmpImagesFra::TEmpImagesFra(QWidget* parent)
    : QWidget(parent), FBox(new TqxImageBox(this)), FEmptyMenu(new QMenu(this))
{
    setObjectName(QStringLiteral("EmpImagesFra"));
    FBox->setObjectName(QStringLiteral("ImageBox1"));
    // Each action is created once and shared by the photo menu, the empty-area menu and a tool
    // button, so enabling or disabling it reaches all of them.
    const auto action = [this](const char* name, const QString& text, void (TEmpImagesFra::*handler)()) {
        auto* act = new QAction(text, this);
        act->setObjectName(QLatin1String(name));
        connect(act, &QAction::triggered, this, handler);
        return act;
    };
    actOpen1 = action("actOpen1", QStringLiteral("打开"), &TEmpImagesFra::OpenImage);
    actAdd1 = action("actAdd1", QStringLiteral("添加"), &TEmpImagesFra::AddImage);
    actRename1 = action("actRename1", QStringLiteral("重命名"), &TEmpImagesFra::RenameImage);
    actDelete1 = action("actDelete1", QStringLiteral("删除"), &TEmpImagesFra::DeleteImage);

    auto* photoMenu = new QMenu(this);
    photoMenu->setObjectName(QStringLiteral("PhotoMenu1"));
    photoMenu->addAction(actOpen1);
    photoMenu->addSeparator();
    photoMenu->addActions({actAdd1, actRename1});
    photoMenu->addSeparator();
    photoMenu->addAction(actDelete1);
    FBox->SetPhotoMenu(photoMenu);
    FEmptyMenu->setObjectName(QStringLiteral("EmptyMenu1"));
    FEmptyMenu->addAction(actAdd1);
    FBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FBox, &QWidget::customContextMenuRequested, this, &TEmpImagesFra::ShowMenuAt);
    connect(FBox, &TqxImageBox::SelectionChanged, this, &TEmpImagesFra::UpdateActions);

    auto* buttons = new QHBoxLayout;
    for (QAction* act : {actOpen1, actAdd1, actRename1, actDelete1}) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(act);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(FBox, 1);
    // No photo is selected yet, so only "添加" starts enabled.
    UpdateActions();
}

void TEmpImagesFra::ShowEmployee(int empId)
{
    FEmpId = empId;
    FImages = TEmpimgSet::LoadList(empId);
    // The box is cleared before refilling so that no photos of the previous employee remain.
    FBox->Clear();
    for (const REmpimg& image : FImages)
        AddPhoto(image);
    FBox->Arrange();
    UpdateActions();
}

// An image that could not be decoded has an empty picture, which the box shows as a placeholder.
void TEmpImagesFra::AddPhoto(const REmpimg& image)
{
    TqxPhoto* photo = FBox->AddPhoto(image.Picture, image.Subject, image.Id, image.Ext);
    // A double-click runs OpenImage, which acts on the selected photo.
    connect(photo, &TqxPhoto::DoubleClicked, this, &TEmpImagesFra::OpenImage);
}

REmpimg* TEmpImagesFra::ImageOf(int id)
{
    for (REmpimg& image : FImages) {
        if (image.Id == id)
            return &image;
    }
    return nullptr;
}

REmpimg* TEmpImagesFra::SelectedImage()
{
    const TqxPhoto* photo = FBox->Selected();
    // The photo's tag holds the row Id passed to AddPhoto, which leads back to the row in FImages.
    return photo ? ImageOf(photo->Tag().toInt()) : nullptr;
}

void TEmpImagesFra::UpdateActions()
{
    const bool selected = FBox->Selected() != nullptr;
    actOpen1->setEnabled(selected);
    actRename1->setEnabled(selected);
    actDelete1->setEnabled(selected);
}

// A photo opens its own menu; the empty area offers only "添加".
void TEmpImagesFra::ShowMenuAt(const QPoint& pos)
{
    // Walks from the widget under the point up through its parents, so a click on any child of a
    // photo counts as a click on that photo.
    for (QWidget* hit = FBox->viewport()->childAt(pos); hit; hit = hit->parentWidget()) {
        if (qobject_cast<TqxPhoto*>(hit))
            return;
    }
    FEmptyMenu->popup(FBox->viewport()->mapToGlobal(pos));
}

bool TEmpImagesFra::AskName(QString& name)
{
    // The stored column's text size; zero or less turns the length check off.
    const int size = Db().TextSize(QStringLiteral("empimages"), QStringLiteral("Subject"));
    for (;;) {
        if (!Prompter().InputText(QStringLiteral("提示"), QStringLiteral("请输入图片名称"), name))
            return false;
        name = name.trimmed();
        // Example: with a size of 20, a trimmed name of 25 characters shows the limit and asks
        // again, with the prompt filled with that name.
        if (size <= 0 || name.size() <= size)
            return true;
        ShowInfo(QStringLiteral("图片名称最多只能有%1个字.").arg(size));
    }
}

void TEmpImagesFra::OpenImage()
{
    const REmpimg* selected = SelectedImage();
    if (!selected)
        return;
    // The Id, picture and extension are copied before the dialog; the callback finds the row again
    // by Id instead of keeping a pointer into FImages.
    const int id = selected->Id;
    QImage picture = selected->Picture;
    QString ext = selected->Ext;
    TImageDlgFrm::Execute(
        picture, ext,
        [this, id](const QImage& changed, const QString& changedExt) {
            if (changed.isNull()) {
                Prompter().Ask(TPrompter::Information, QStringLiteral("\r\n对不起, 必须选择一个图片文件."),
                               TPrompter::Ok, TPrompter::Ok);
                return false;
            }
            REmpimg* image = ImageOf(id);
            if (!image)
                return false;
            // An unchanged picture and extension closes the dialog with no right check and no
            // save.
            if (changed == image->Picture && changedExt == image->Ext)
                return true;
            if (!CurrentOperator().RequireRight(EditRight, false))
                return false;
            // A picture from a file of another type is stored under that file's extension.
            REmpimg stored = *image;
            stored.Picture = changed;
            stored.Ext = changedExt;
            if (!TEmpimgSet::Update(stored)) {
                ShowSaveFailed();
                return false;
            }
            *image = stored;
            // Every photo tagged with this Id gets the new picture and extension.
            for (TqxPhoto* photo : FBox->Photos()) {
                if (photo->Tag().toInt() == id) {
                    photo->SetPicture(QPixmap::fromImage(changed));
                    photo->SetExt(stored.Ext);
                }
            }
            return true;
        },
        this);
}

void TEmpImagesFra::AddImage()
{
    // An Id of zero or less means no employee is shown, so there is nothing to add the image to.
    if (FEmpId <= 0 || !CurrentOperator().RequireRight(EditRight, false))
        return;
    REmpimg image;
    QString fileName;
    if (!TImageDlgFrm::ChooseFile(QStringLiteral("添加"), image, &fileName))
        return;
    // The suggested name is the file name without its last extension, so "scan.front.jpg" gives
    // "scan.front".
    QString name = QFileInfo(fileName).completeBaseName();
    if (!AskName(name))
        return;
    image.EmpId = FEmpId;
    image.Subject = name;
    image.State = 0;
    try {
        // A false result and a database error both leave FImages and the box unchanged.
        if (!TEmpimgSet::Insert(image)) {
            ShowSaveFailed();
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    FImages << image;
    AddPhoto(image);
    FBox->Arrange();
    // The new photo was added last, so it becomes the selection.
    FBox->Select(FBox->Photos().last());
}

void TEmpImagesFra::RenameImage()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return;
    REmpimg* image = SelectedImage();
    if (!image)
        return;
    QString name = image->Subject;
    if (!AskName(name))
        return;
    // Without a picture the update stores the name alone and leaves the stored picture untouched.
    REmpimg renamed = *image;
    renamed.Subject = name;
    renamed.Picture = QImage();
    try {
        if (!TEmpimgSet::Update(renamed)) {
            ShowSaveFailed();
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // The row and the caption change only after the store accepted the new name.
    image->Subject = name;
    FBox->Selected()->SetCaption(name);
}

void TEmpImagesFra::DeleteImage()
{
    if (!CurrentOperator().RequireRight(EditRight, false))
        return;
    const REmpimg* image = SelectedImage();
    if (!image || !ConfirmDelete(image->Subject))
        return;
    // The Id is kept because removeIf below destroys the row that image points to.
    const int id = image->Id;
    try {
        if (!TEmpimgSet::Delete(*image)) {
            ShowInfo(DeleteFailed);
            return;
        }
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    FImages.removeIf([id](const REmpimg& each) { return each.Id == id; });
    // Removes the selected photo, the one whose row was just deleted.
    FBox->RemovePhoto(FBox->Selected());
}
