#pragma once

#include "FactureSet.h"

// All steps with their product and its orders, for choosing a step by its code.
class TGongxuSet : public TQuerySet
{
public:
    TGongxuSet();

    // The steps whose code contains the fragment; every step for an empty one.
    int OpenByCode(const QString& fragment = QString());
    // Shows only the steps whose code contains the fragment (all for an empty one); true, with the
    // step, when exactly one is left.
    bool FindUnique(const QString& fragment, RGongxu& step);
    RGongxu AsData() const;

    TField* gxIdFld;
    TField* gxCodeFld;
    TField* gxNameFld;
    TField* gxPriceFld;
    TField* gxNotesFld;
    // The step's product.
    TField* FaIdFld;
};
