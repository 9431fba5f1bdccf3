#pragma once

#include "AInfoDlgFrm.h"

class QListWidget;
class QPushButton;

// "工具菜单设置": the links of the Tools menu, made, changed and deleted through the link editor.
class TToolsFrm : public TAInfoDlgFrm
{
    Q_OBJECT

public:
    explicit TToolsFrm(QWidget* owner = nullptr);

    void NewClick();
    void PropertiesClick();
    void DeleteClick();

private:
    void LoadList();
    // The selected link's Id, or -1 after telling the user to select one.
    int SelectedId() const;

    QListWidget* ListView1;
    QPushButton* btnNew1;
    QPushButton* btnProperties1;
    QPushButton* btnDelete1;
};
