#pragma once

#include "AFrm.h"

#include <QStringList>

class QCheckBox;
class QPlainTextEdit;

// "每日一贴": a tip chosen at random at each "前一贴" or "后一贴".
class TTipsFrm : public TaFrm
{
    Q_OBJECT

public:
    // The tips shipped with the program unless a list is given.
    explicit TTipsFrm(QWidget* owner = nullptr, QStringList tips = ShippedTips());

    static QStringList ShippedTips();
    void ShowRandomTip();

private:
    QStringList FTips;
    QPlainTextEdit* Memo1;
    QCheckBox* cbShowTips1;
};

// Shows the tips modally.
void ShowTips(QWidget* owner = nullptr);
