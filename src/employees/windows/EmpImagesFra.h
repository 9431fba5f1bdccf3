#pragma once

#include "Employee.h"

#include <QWidget>

class QAction;
class QMenu;
class TqxImageBox;
class TqxPhoto;

// "图片信息": the scanned images of the employee shown, as a strip of named pictures.
class TEmpImagesFra : public QWidget
{
    Q_OBJECT

public:
    explicit TEmpImagesFra(QWidget* parent = nullptr);

    int EmpId() const { return FEmpId; }
    // Refills the box with the employee's stored images; one that cannot be decoded shows a
    // placeholder.
    void ShowEmployee(int empId);

    void OpenImage();
    void AddImage();
    void RenameImage();
    void DeleteImage();

private:
    REmpimg* ImageOf(int id);
    REmpimg* SelectedImage();
    void AddPhoto(const REmpimg& image);
    bool AskName(QString& name);
    void UpdateActions();
    void ShowMenuAt(const QPoint& pos);

    int FEmpId = 0;
    REmpimgs FImages;
    TqxImageBox* FBox;
    QAction* actOpen1;
    QAction* actAdd1;
    QAction* actRename1;
    QAction* actDelete1;
    QMenu* FEmptyMenu;
};
