#pragma once

#include "AFrm.h"

class QAction;
class QListWidget;
class QPushButton;
class TRep;

// "打印": lists the report definitions of one group for the user to preview, and with the design
// right to create, delete, rename and design them. A group without definitions lists the
// generated "默认样式".
class TReporterFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TReporterFrm(QWidget* owner = nullptr);

    int GroupId() const { return FGroupId; }
    // Reloads the list.
    void SetGroupId(int groupId);
    TRep* Reper() const { return FReper; }
    void SetReper(TRep* reper) { FReper = reper; }
    void SetCanDesign(bool canDesign);

    void LoadList();
    void PreviewSelected();
    void NewReport();
    void DeleteSelected();
    void RenameSelected();
    void DesignSelected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The selected row's Id, after telling the user when there is none.
    bool SelectedId(int& id) const;
    bool ListsDefault() const;
    bool RefuseOnDefault(int id, const QString& what) const;

    int FGroupId = 0;
    TRep* FReper = nullptr;
    QListWidget* ListBox1;
    QPushButton* btnPreview1;
    QAction* actNew1;
    QAction* actDelete1;
    QAction* actRename1;
    QAction* actDesign1;
};

// Top-left corner of the chooser: near the pointer, or centred on the screen when it would not fit
// below or right of the pointer; kept on the screen.
QPoint ChooserPlacement(const QPoint& pointer, const QSize& size, const QRect& screen);
