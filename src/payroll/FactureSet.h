#pragma once

#include "RecordSet.h"

// One process step (工序) of a product with its piece price.
struct RGongxu
{
    int Id = 0;
    QString Code;
    QString Name;
    double Price = 0;
    QString Notes;
};
using RGongxus = QList<RGongxu>;

// A product with its steps.
struct RFacture
{
    int Id = 0;
    QString ProductName;
    QString PartNo;
    QString Notes;
    RGongxus Gongxus;
};

// The products ("产品"); their steps are saved and loaded with them.
class TFactureSet : public TQuerySet
{
public:
    TFactureSet();

    int OpenAll();
    RFacture AsData() const;

    // The product and its steps in one transaction; the stored steps missing from the record go,
    // unless entries refer to one of them. True when every statement changed exactly one row; then
    // the record and its new steps hold their keys. Otherwise nothing is kept.
    static bool SaveProduct(RFacture& product);
    // SaveProduct, then the product's row is updated or appended.
    bool Apply(RFacture& product);
    // The names of the product's stored steps that the record drops although entries refer to
    // them; SaveProduct refuses to drop such steps.
    static QStringList StepsInUse(const RFacture& product);
    // The product with its steps in key order; false when there is no such product.
    static bool LoadProduct(int id, RFacture& product);

    TField* IdFld;
    TField* ProductNameFld;
    TField* PartNoFld;
    TField* NotesFld;

private:
    static bool SaveSteps(int productId, RGongxus& steps);
};
