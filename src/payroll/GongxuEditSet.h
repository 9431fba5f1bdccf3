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
    // Appends a step for each non-empty line of a text file in UTF-8 or GBK, the line as its name
    // (cut to the name's length); the count appended, -1 when the file cannot be read.
    int ImportStepNames(const QString& path);

    TField* IdFld;
    TField* CodeFld;
    TField* NameFld;
    TField* PriceFld;
    TField* NotesFld;

private:
    void SetAsData(const RGongxu& step);
};
