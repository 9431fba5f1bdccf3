#pragma once

#include "ADlgFrm.h"
#include "Link.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// "工具属性": one entry of the Tools menu, a web address or a document or program.
class TToolEditorFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TToolEditorFrm(QWidget* owner = nullptr);

    // A web link, its address started.
    void NewLink();
    void ShowLink(const TLink& link);
    const TLink& Link() const { return FLink; }

    // Checks every box and lists all failures at once; then inserts or updates the link. The dialog
    // stays open while a box is wrong or the link could not be stored.
    void accept() override;

private:
    void KindChanged();
    void BrowseClick();
    QStringList Failures() const;

    TLink FLink;
    QLineEdit* edtTitle;
    QRadioButton* rbUrl1;
    QRadioButton* rbFile1;
    QLineEdit* edtUrl;
    QLineEdit* edtFile;
    QPushButton* btnBrowse1;
    QLineEdit* edtNote;
};
