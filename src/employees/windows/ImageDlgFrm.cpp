/*
 * Shows one picture at its natural size in a scroll area, with toolbar actions to load it from a
 * file, write it to a file or clear it. SetPicture keeps the picture and its lower-case extension,
 * shows it, and grows the window through FitToPicture, which AvailableSize bounds to the screen.
 * On OK, accept first asks the optional accept callback, and the dialog stays open unless the
 * callback takes the picture. Execute builds a window, runs it modally, and copies the picture and
 * extension back only when it closes with OK.
 */
#include "ImageDlgFrm.h"

#include "DatabaseError.h"
#include "EmpimgSet.h"
#include "Operator.h"
#include "WidgetPrompter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

TImageDlgFrm::TImageDlgFrm(QWidget* owner)
    : TADlgFrm(owner), FScroll(new QScrollArea(ClientArea())), FImage1(new QLabel)
{
    setObjectName(QStringLiteral("ImageDlgFrm"));
    setWindowTitle(QStringLiteral("图像"));
    OkBtn1()->setText(QStringLiteral("确定"));
    HelpBtn1()->hide();
    // A picture window is sized by its picture, and the user may size it further.
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);

    auto* bar = new QToolBar(ClientArea());
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds a text-only toolbar action with an object name and connects its trigger to a member
    // handler of this dialog.
    const auto action = [this, bar](const char* name, const QString& text, void (TImageDlgFrm::*handler)()) {
        QAction* act = bar->addAction(text);
        act->setObjectName(QLatin1String(name));
        connect(act, &QAction::triggered, this, handler);
    };
    action("actLoad1", QStringLiteral("载入    "), &TImageDlgFrm::LoadFile);
    action("actSave1", QStringLiteral("输出"), &TImageDlgFrm::SaveFile);
    action("actClear1", QStringLiteral("清除"), &TImageDlgFrm::ClearPicture);

    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FScroll->setObjectName(QStringLiteral("ScrollBox1"));
    FScroll->setWidget(FImage1);
    FScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(FScroll, 1);
    resize(420, 340);
}

void TImageDlgFrm::SetPicture(const QImage& picture, const QString& ext)
{
    FPicture = picture;
    FExt = ext.toLower();
    FImage1->setPixmap(QPixmap::fromImage(picture));
    FImage1->adjustSize();
    FitToPicture();
}

// Grows to show the picture at its natural size, but never beyond the screen, so that the
// buttons stay within reach; the scroll area shows the rest of a larger picture.
void TImageDlgFrm::FitToPicture()
{
    if (FPicture.isNull())
        return;
    // Worked example: a 420x340 window and a 600x500 picture give a width of 630 (420 < 630) and a
    // height of 600 (340-50 = 290 < 500). A 300x200 picture leaves the window at 420x340.
    QSize wanted = size();
    if (wanted.width() < FPicture.width() + 30)
        wanted.setWidth(FPicture.width() + 30);
    if (wanted.height() - 50 < FPicture.height())
        wanted.setHeight(FPicture.height() + 100);
    resize(wanted.boundedTo(AvailableSize()));
}

QSize TImageDlgFrm::AvailableSize() const
{
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the size is not bounded.
    if (!shown)
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    // The frame is the outer size minus the client size, so subtracting it keeps the whole framed
    // window inside the screen's available area.
    QSize frame = frameGeometry().size() - geometry().size();
    // Before the window manager has framed the window, its title bar stands for the frame.
    if (frame.isEmpty()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        frame =
            QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * border);
    }
    return shown->availableGeometry().size() - frame;
}

bool TImageDlgFrm::ChooseFile(const QString& caption, REmpimg& image, QString* fileName)
{
    const QString chosen = Prompter().OpenFileName(caption, QString(), TEmpimgSet::FileFilter());
    // The caller gets the chosen name even when it is empty or the file cannot be read.
    if (fileName)
        *fileName = chosen;
    if (chosen.isEmpty())
        return false;
    if (!TEmpimgSet::ReadFile(chosen, image)) {
        ShowInfo(QStringLiteral("不能读取图片文件 %1.").arg(QDir::toNativeSeparators(chosen)));
        return false;
    }
    return true;
}

void TImageDlgFrm::LoadFile()
{
    REmpimg image;
    if (ChooseFile(QStringLiteral("载入"), image))
        SetPicture(image.Picture, image.Ext);
}

void TImageDlgFrm::SaveFile()
{
    if (FPicture.isNull())
        return;
    QString fileName = Prompter().SaveFileName(QStringLiteral("输出"), QString(), TEmpimgSet::FileFilter());
    if (fileName.isEmpty())
        return;
    // A suffix is added only when the user typed none; FExt already has its dot. For example,
    // "photo" with FExt ".png" becomes "photo.png", and it becomes "photo.jpg" when no extension
    // is known.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += FExt.isEmpty() ? QStringLiteral(".jpg") : FExt;
    if (!FPicture.save(fileName))
        ShowInfo(QStringLiteral("图片没有写入文件 %1.").arg(QDir::toNativeSeparators(fileName)));
}

void TImageDlgFrm::ClearPicture()
{
    // After clearing, SaveFile does nothing, and accept hands a null image to the accept callback.
    FPicture = QImage();
    FImage1->clear();
    FImage1->adjustSize();
}

void TImageDlgFrm::accept()
{
    // Without a callback, OK closes at once. A database error is shown, while EAbort or a false
    // result leaves the dialog open for another try.
    if (FAccept) {
        bool taken = false;
        try {
            taken = FAccept(FPicture, FExt);
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
            return;
        } catch (const EAbort&) {
            return;
        }
        if (!taken)
            return;
    }
    TADlgFrm::accept();
}

bool TImageDlgFrm::Execute(QImage& picture, QString& ext, const TImageAccept& accept, QWidget* owner)
{
    TImageDlgFrm window(owner);
    window.SetPicture(picture, ext);
    window.SetAccept(accept);
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    // The caller's picture and extension change only after OK.
    picture = window.Picture();
    ext = window.Ext();
    return true;
}
