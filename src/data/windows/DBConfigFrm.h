#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TConfiger;

// The connection dialog shown when the program cannot open its database.
class TDBConfigFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TDBConfigFrm(TConfiger& configer, QWidget* parent = nullptr);

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildServerPage();
    QWidget* BuildFilePage();
    QWidget* BuildDipPage();
    void ShowConfiguration();
    void ApplyDefaultConnection(bool useDefault);
    void BrowseFile();
    void ShowHelp();
    // Copies the fields into the configuration; false (with a message) when one is unusable.
    bool CopyFields();

    TConfiger& FConfiger;
    QComboBox* ComboBox1;
    QStackedWidget* FPages;
    QLineEdit* mssqlServerEdit1;
    QLineEdit* mssqlDbEdit1;
    QLineEdit* mssqlUserEdit1;
    QLineEdit* mssqlPwEdit1;
    QLineEdit* mssqlPortEdit1;
    QCheckBox* CheckBox1;
    QLineEdit* jetfileEdit1;
    QPushButton* jetFileButton1;
    QLineEdit* jetUserEdit1;
    QLineEdit* jetPwEdit1;
    QCheckBox* jetDefaultCheckBox1;
    QLineEdit* edtDipUrl1;
    QLineEdit* edtDipUser1;
};

// Runs the dialog modally on a configuration read from cfg.ini; true when it was confirmed.
bool ExecDBConfig(QWidget* parent = nullptr);
