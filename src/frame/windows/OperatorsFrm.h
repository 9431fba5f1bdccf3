#pragma once

#include "AInfoDlgFrm.h"

#include <memory>

class QListWidget;
class QPushButton;
class TOperatorEditorFrm;
class TOperatorSet;

// "操作员及权限": adds, edits and deletes the operators (never "sa").
class TOperatorsFrm : public TAInfoDlgFrm
{
    Q_OBJECT

public:
    explicit TOperatorsFrm(QWidget* owner = nullptr);
    ~TOperatorsFrm() override;

    TOperatorEditorFrm* EditorFrm() const { return FEditorFrm; }
    void AddOperator();
    void EditSelected();
    void DeleteSelected();

private:
    QString SelectedId() const;
    void UpdateButtons();

    std::unique_ptr<TOperatorSet> FOperators;
    TOperatorEditorFrm* FEditorFrm;
    QListWidget* ListView1;
    QPushButton* AddBtn1;
    QPushButton* EditBtn1;
    QPushButton* DeleteBtn1;
};

// Opens the operators window after the right check; the check's message ends the command.
void OpenOperators(QWidget* owner = nullptr);
