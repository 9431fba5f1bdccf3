#pragma once

#include "ADlgFrm.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
struct RBackup;

// "备份设置与恢复": the backup plan and folder, stored on OK; "备份" and "恢复" act at once.
class TFrmBackup : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TFrmBackup(QWidget* owner = nullptr);

    void ShowSettings(const RBackup& settings);
    RBackup Settings() const;
    // A restore replaced the database: the program must start again.
    bool Restored() const { return FRestored; }

    void BackupClick();
    void RestoreClick();
    void BackDirClick();

    // Stores the settings; a failure is shown and the dialog stays.
    void accept() override;

private:
    // The folder the file dialogs start in.
    QString StartFolder() const;

    QButtonGroup* rgPlan1;
    QLineEdit* edtBackDir1;
    QPushButton* btnBackDir1;
    QPushButton* btnBackup1;
    QPushButton* btnRestore1;
    bool FRestored = false;
};
