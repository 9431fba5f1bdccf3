#pragma once

#include "ADlgFrm.h"
#include "ReportTemplate.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// Paper, orientation and margins of a template.
class TPageSetupFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TPageSetupFrm(const TPageSetup& page, QWidget* owner = nullptr);

    TPageSetup Page() const;
    // Runs the dialog; true with page changed when the user confirms.
    static bool Edit(TPageSetup& page, QWidget* owner = nullptr);

private:
    QDoubleSpinBox* AddLength(const QString& name, double value, double maximum);
    void PaperChanged();

    TPageSetup FPage;
    QComboBox* cbxPaper1;
    QDoubleSpinBox* spnPaperWidth1;
    QDoubleSpinBox* spnPaperHeight1;
    QRadioButton* rbPortrait1;
    QRadioButton* rbLandscape1;
    QDoubleSpinBox* spnMarginLeft1;
    QDoubleSpinBox* spnMarginTop1;
    QDoubleSpinBox* spnMarginRight1;
    QDoubleSpinBox* spnMarginBottom1;
};
