#pragma once

#include "CatalogListFrm.h"
#include "TrainOrganSet.h"

// "培训机构": the training organisations, all listed when it opens.
class TTrainOrganListFrm : public TCatalogListFrm
{
    Q_OBJECT

public:
    explicit TTrainOrganListFrm(QWidget* owner = MainForm());

    TTrainOrganSet& Organs() { return FOrgans; }

    void NewActionExecute() override;
    void EditActionExecute() override;
    // Right 29 and the confirmation; an organisation that courses name stays, saying why.
    void DeleteActionExecute() override;

protected:
    int OpenWhere() override { return FOrgans.OpenWhere(FWhere); }
    int ReportGroup() const override { return TTrainOrganSet::ReportGroup; }

private:
    void Edit(RTrainOrgan organ);

    TTrainOrganSet FOrgans;
    TTrainOrganWhere FWhere;
};
