#pragma once

#include "ADlgFrm.h"

class QButtonGroup;

// "数据清理": wipes the detail records, or all user data, once the user chose the range and
// confirmed; the program must then start again.
class TClearDataFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TClearDataFrm(QWidget* owner = nullptr);

    // Asks for a range and the confirmation, then clears; the dialog stays open while either is
    // missing or the clearing failed (nothing is then deleted).
    void accept() override;

private:
    QButtonGroup* rgScope1;
};
