/*
 * Builds the backup dialog from three groups: four plan radio buttons in a button group, a folder
 * edit with a browse button, and backup and restore buttons that act at once. ShowSettings and
 * Settings translate between these controls and an RBackup. The file dialogs start in the folder
 * derived from the current, still unsaved settings. Only accept() stores the settings, and a
 * successful restore sets FRestored and closes the dialog without storing them.
 */
#include "FrmBackup.h"

#include "Backup.h"
#include "Database.h"
#include "DatabaseBackup.h"
#include "ProgressDlg.h"
#include "qxLib.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// This filter text is handed unchanged to the prompter's file dialogs.
const QString BackupFilter = QStringLiteral("备份文件(*.bak)|*.bak|所有文件(*.*)|*.*");

} // namespace

TFrmBackup::TFrmBackup(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("BackupFrm"));
    setWindowTitle(QStringLiteral("备份设置与恢复"));
    QWidget* area = ClientArea();

    auto* plans = new QGroupBox(QStringLiteral("备份计划"), area);
    plans->setObjectName(QStringLiteral("gbPlan1"));
    rgPlan1 = new QButtonGroup(this);
    auto* planLayout = new QVBoxLayout(plans);
    const QStringList captions = {QStringLiteral("不备份"), QStringLiteral("每次系统退出时备份"),
                                  QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")};
    for (int plan = 0; plan < captions.size(); ++plan) {
        auto* button = new QRadioButton(captions[plan], plans);
        button->setObjectName(QStringLiteral("rbPlan%1").arg(plan));
        // Each button's id is its position in captions, 0 to 3, and that is the plan number
        // RBackup keeps in TypeId.
        rgPlan1->addButton(button, plan);
        planLayout->addWidget(button);
    }

    auto* folder = new QGroupBox(QStringLiteral("备份目录"), area);
    edtBackDir1 = new QLineEdit(folder);
    edtBackDir1->setObjectName(QStringLiteral("edtBackDir1"));
    edtBackDir1->setMinimumWidth(300);
    btnBackDir1 = new QPushButton(QStringLiteral("..."), folder);
    btnBackDir1->setObjectName(QStringLiteral("btnBackDir1"));
    btnBackDir1->setFixedWidth(32);
    auto* note = new QLabel(QStringLiteral("注意：这里指的是运行本程序的电脑上的目录."), folder);
    note->setObjectName(QStringLiteral("lblNote1"));
    auto* folderLayout = new QGridLayout(folder);
    folderLayout->addWidget(edtBackDir1, 0, 0);
    folderLayout->addWidget(btnBackDir1, 0, 1);
    folderLayout->addWidget(note, 1, 0, 1, 2);

    btnBackup1 = new QPushButton(QStringLiteral("备份"), area);
    btnBackup1->setObjectName(QStringLiteral("btnBackup1"));
    btnRestore1 = new QPushButton(QStringLiteral("恢复"), area);
    btnRestore1->setObjectName(QStringLiteral("btnRestore1"));
    auto* actions = new QVBoxLayout;
    actions->addWidget(btnBackup1);
    actions->addWidget(btnRestore1);
    actions->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(plans);
    left->addWidget(folder);
    auto* layout = new QHBoxLayout(area);
    layout->addLayout(left);
    layout->addLayout(actions);

    connect(btnBackDir1, &QPushButton::clicked, this, &TFrmBackup::BackDirClick);
    connect(btnBackup1, &QPushButton::clicked, this, &TFrmBackup::BackupClick);
    connect(btnRestore1, &QPushButton::clicked, this, &TFrmBackup::RestoreClick);
}

void TFrmBackup::ShowSettings(const RBackup& settings)
{
    // A plan number with no button checks nothing.
    if (QAbstractButton* plan = rgPlan1->button(settings.TypeId))
        plan->setChecked(true);
    // An empty stored folder shows the folder that the settings derive on their own.
    edtBackDir1->setText(settings.BackDir.isEmpty() ? settings.Folder() : settings.BackDir);
}

RBackup TFrmBackup::Settings() const
{
    RBackup settings;
    // With no button checked, checkedId gives -1, which is raised to plan 0.
    settings.TypeId = qMax(0, rgPlan1->checkedId());
    settings.BackDir = WithTrailingSeparator(edtBackDir1->text());
    return settings;
}

QString TFrmBackup::StartFolder() const
{
    // Works from the settings as typed, so a folder that was changed but not yet saved is where
    // the dialogs start.
    return Settings().Folder();
}

void TFrmBackup::BackDirClick()
{
    const QString dir = Prompter().ExistingDirectory(QStringLiteral("选择目录"), StartFolder());
    if (!dir.isEmpty())
        edtBackDir1->setText(WithTrailingSeparator(dir));
}

void TFrmBackup::BackupClick()
{
    QString fileName = Prompter().SaveFileName(QStringLiteral("备份"), StartFolder(), BackupFilter);
    if (fileName.isEmpty())
        return;
    // A name without a suffix gets .bak, so data becomes data.bak, while data.old is kept as
    // typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".bak");
    try {
        // The progress dialog and the backup object live inside the try, so both are destroyed
        // before any message is shown. Only EDatabaseError is caught here.
        TProgressDlg progress(this, QStringLiteral("正在备份数据库..."));
        TDatabaseBackup backup(Db());
        backup.OnProgress = progress.Callback();
        backup.BackupTo(fileName);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    ShowInfo(QStringLiteral("备份操作执行成功!"));
}

void TFrmBackup::RestoreClick()
{
    const QString fileName = Prompter().OpenFileName(QStringLiteral("恢复"), StartFolder(), BackupFilter);
    if (fileName.isEmpty())
        return;
    // Cancel is the default answer, and only an explicit Ok starts the restore.
    if (Prompter().Ask(TPrompter::Warning, QStringLiteral("\r\n您确定要进行数据恢复操作吗?\t"),
                       TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) != TPrompter::Ok)
        return;
    try {
        TProgressDlg progress(this, QStringLiteral("正在恢复数据库..."));
        TDatabaseBackup backup(Db());
        backup.OnProgress = progress.Callback();
        backup.RestoreFrom(fileName);
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Restored() is the caller's only sign of the restore, because the dialog then ends as
    // rejected and nothing is saved.
    FRestored = true;
    ShowInfo(QStringLiteral("恢复操作执行成功!\r\n软件将需要重新启动!"));
    // The settings shown came from the database that is gone.
    reject();
}

void TFrmBackup::accept()
{
    RBackup settings = Settings();
    try {
        settings.Save();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // Reached only after a successful save. A failure returns above, and the dialog stays open.
    TADlgFrm::accept();
}
