#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

// "操作员属性": one operator's login id, password, contact data and rights.
class TOperatorEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TOperatorEditorFrm(QWidget* owner = nullptr);

    void AddRight(int code, const QString& caption);
    // Empties every box and unticks every right; the login id becomes editable.
    void ClearForNew();
    // Shows an operator; the stored password is never shown, empty boxes keep it.
    void ShowOperator(const QString& loginId, const QString& name, const QString& contact,
                      const QString& note, const QString& rights);

    QString UserId() const;
    QString Passwd() const;
    QString Rights() const;
    QString EmpName() const;
    QString EmpTel() const;
    QString EmpNote() const;

    void accept() override;

private:
    TFormBinder FBinder;
    QLineEdit* edtUserId1;
    QLineEdit* edtPassword1;
    QLineEdit* edtPassword2;
    QLineEdit* edtName1;
    QLineEdit* edtContact1;
    QLineEdit* edtNote1;
    QListWidget* CheckListBox1;
};
