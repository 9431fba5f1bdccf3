#pragma once

#include "AFrm.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TDataSet;

// "过滤": in two steps, a text field of the data set and a keyword; the data set then shows the
// rows whose field contains the keyword (all rows for an empty keyword).
class TFltrDlgFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TFltrDlgFrm(TDataSet& dataSet, QWidget* owner = nullptr);

    void accept() override;

private:
    void ShowKeywordStep();

    TDataSet& FDataSet;
    QStringList FFieldNames; // per list row
    QStackedWidget* FSteps;
    QListWidget* lstFields1;
    QPushButton* btnNext1;
    QLineEdit* edtKeyword1;
};
