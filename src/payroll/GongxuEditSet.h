#pragma once

#include "FactureSet.h"
#include "QxClientDataSet.h"

// The steps of one product while its dialog edits them.
class TGongxuEditSet : public TQxClientDataSet
{
public:
    TGongxuEditSet();

    // Replaces the rows by the steps.
    void LoadSteps(const RGongxus& steps);
    // Every row, first to last (an edited row is posted first).
    RGongxus StepsAsArray();
    // The current row.
    RGongxu AsData() const;
    // Appends a step with only its name, as a line of an imported text gives it.
    void AppendStep(const QString& name);

    TField* IdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* PriceFld;
    TField* NotesFld;

private:
    void SetAsData(const RGongxu& step);
};
