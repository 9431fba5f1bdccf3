/*
 * Stores products in gz_factures and their process steps in gz_fagongxu. SaveProduct writes the
 * product and replaces its steps in one transaction, on a copy. It refuses when a step to be
 * removed still has entries in gz_jijians. SaveSteps deletes the steps no longer listed, then
 * updates or inserts the rest. Apply saves and then brings the cached row in line, and LoadProduct
 * reads a product with its steps in key order.
 */
#include "FactureSet.h"

#include "EntityTable.h"
#include "gzRecordSet.h"

#include <QSqlQuery>

namespace {

// The keys of the steps kept, for "not in"; a list no step has when none is kept yet.
QString KeptKeys(const RGongxus& steps)
{
    QStringList kept;
    for (const RGongxu& step : steps) {
        if (step.Id > 0)
            kept << QString::number(step.Id);
    }
    // Unstored steps, with keys of 0 or less, are left out. Example: steps 3, 0 and 8 give "3,8".
    // With none kept, "-1, -2" keeps the not in clause well formed.
    return kept.isEmpty() ? QStringLiteral("-1, -2") : kept.join(u',');
}

// Deletes the product's stored steps whose keys are not among those kept.
void DeleteOtherSteps(int productId, const RGongxus& steps)
{
    Db().ExecSql(
        QStringLiteral("delete from gz_fagongxu where FaId=:FaId and Id not in (%1)").arg(KeptKeys(steps)),
        {DBParam(QStringLiteral("FaId"), productId)});
}

bool SaveStep(int productId, RGongxu& step)
{
    // A key of 0 or less marks a new step. The step receives its key only after its row is
    // written.
    const bool inserting = step.Id <= 0;
    const int id = inserting ? NextKey(QStringLiteral("gz_fagongxu")) : step.Id;
    const TDBParameters params = {
        DBParam(QStringLiteral("FaId"), productId),   DBParam(QStringLiteral("Code"), step.Code),
        DBParam(QStringLiteral("Name"), step.Name),   DBParam(QStringLiteral("Price"), step.Price),
        DBParam(QStringLiteral("Notes"), step.Notes), DBParam(QStringLiteral("Id"), id)};
    const QString sql =
        inserting ? QStringLiteral("insert into gz_fagongxu(FaId, Code, Name, Price, Notes, Id)values(:FaId, "
                                   ":Code, :Name,:Price,:Notes,:Id)")
                  : QStringLiteral("update gz_fagongxu set FaId=:FaId, Code=:Code, Name=:Name, Price=:Price, "
                                   "Notes=:Notes where Id=:Id");
    if (Db().ExecSql(sql, params) != 1)
        return false;
    step.Id = id;
    return true;
}

} // namespace

TFactureSet::TFactureSet()
{
    IdFld = AddField(TFieldType::Integer, QStringLiteral("Id"), 0, false);
    ProductNameFld =
        AddField(TFieldType::WideText, QStringLiteral("ProductName"), 50, true, QStringLiteral("产品名称"));
    PartNoFld =
        AddField(TFieldType::WideText, QStringLiteral("PartNo"), 50, true, QStringLiteral("规格型号"));
    NotesFld = AddField(TFieldType::WideText, QStringLiteral("Notes"), 250, true, QStringLiteral("备注"));
}

int TFactureSet::OpenAll()
{
    return Open(QStringLiteral("select * from gz_factures"));
}

RFacture TFactureSet::AsData() const
{
    RFacture product;
    product.Id = IdFld->AsInteger();
    product.ProductName = ProductNameFld->AsString();
    product.PartNo = PartNoFld->AsString();
    product.Notes = NotesFld->AsString();
    return product;
}

QStringList TFactureSet::StepsInUse(const RFacture& product)
{
    // An unsaved product has no stored steps, so none can be in use.
    if (product.Id <= 0)
        return {};
    // Finds the stored steps of the product that a save would delete and that gz_jijians entries
    // still point to, and returns their names in key order.
    QSqlQuery query = Db().Query(
        QStringLiteral("select g.Name from gz_fagongxu g where g.FaId=:FaId and g.Id not in (%1) and exists "
                       "(select 1 from gz_jijians j where j.GongxuId=g.Id) order by g.Id")
            .arg(KeptKeys(product.Gongxus)),
        {DBParam(QStringLiteral("FaId"), product.Id)});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool TFactureSet::SaveSteps(int productId, RGongxus& steps)
{
    // Deleting first keeps newly inserted steps out of the delete, since their keys are not in the
    // kept list.
    DeleteOtherSteps(productId, steps);
    for (RGongxu& step : steps) {
        if (!SaveStep(productId, step))
            return false;
    }
    return true;
}

bool TFactureSet::SaveProduct(RFacture& product)
{
    // Working on a copy leaves the caller's product and step keys unchanged when the transaction
    // fails.
    RFacture saved = product;
    const bool done = InTransaction([&] {
        // A step key taken again later would hand the entries of a removed step to another one.
        if (!StepsInUse(saved).isEmpty())
            return false;
        // StepsInUse has already run on the copy with its old key; a new product, with a key of 0
        // or less, passes it with no steps in use.
        const bool inserting = saved.Id <= 0;
        if (inserting)
            saved.Id = NextKey(QStringLiteral("gz_factures"));
        const TDBParameters params = {DBParam(QStringLiteral("ProductName"), saved.ProductName),
                                      DBParam(QStringLiteral("PartNo"), saved.PartNo),
                                      DBParam(QStringLiteral("Notes"), saved.Notes),
                                      DBParam(QStringLiteral("Id"), saved.Id)};
        const QString sql =
            inserting ? QStringLiteral("insert into gz_factures(ProductName, PartNo, Notes, Id)values("
                                       ":ProductName, :PartNo, :Notes, :Id)")
                      : QStringLiteral("update gz_factures set ProductName=:ProductName, PartNo=:PartNo, "
                                       "Notes=:Notes where Id=:Id");
        // Steps are saved only after the product row is written, under the product's key, which
        // may be new.
        return Db().ExecSql(sql, params) == 1 && SaveSteps(saved.Id, saved.Gongxus);
    });
    if (done)
        product = saved;
    return done;
}

bool TFactureSet::Apply(RFacture& product)
{
    if (!SaveProduct(product))
        return false;
    // Only the product columns are mirrored; the steps are not part of the cached row.
    MirrorRow(DataSet(), product.Id, [&] {
        IdFld->SetAsInteger(product.Id);
        ProductNameFld->SetAsString(product.ProductName);
        PartNoFld->SetAsString(product.PartNo);
        NotesFld->SetAsString(product.Notes);
    });
    return true;
}

bool TFactureSet::LoadProduct(int id, RFacture& product)
{
    const TDBParameters byId = {DBParam(QStringLiteral("Id"), id)};
    QSqlQuery head = Db().Query(QStringLiteral("select * from gz_factures where Id=:Id"), byId);
    // Returns false when no product has the key, leaving product untouched.
    if (!head.next())
        return false;
    // The product is reset first, so steps it already held are not kept beside the loaded ones.
    product = RFacture();
    product.Id = id;
    product.ProductName = head.value(QStringLiteral("ProductName")).toString();
    product.PartNo = head.value(QStringLiteral("PartNo")).toString();
    product.Notes = head.value(QStringLiteral("Notes")).toString();
    QSqlQuery steps =
        Db().Query(QStringLiteral("select * from gz_fagongxu where FaId=:Id order by Id"), byId);
    while (steps.next()) {
        RGongxu step;
        step.Id = steps.value(QStringLiteral("Id")).toInt();
        step.Code = steps.value(QStringLiteral("Code")).toString();
        step.Name = steps.value(QStringLiteral("Name")).toString();
        step.Price = steps.value(QStringLiteral("Price")).toDouble();
        step.Notes = steps.value(QStringLiteral("Notes")).toString();
        product.Gongxus << step;
    }
    return true;
}
