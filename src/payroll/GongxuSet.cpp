/*
 * Lists every process step joined to its product and that product's orders, so that a step can be
 * picked by typing part of its code. OpenByCode runs the query with an optional LIKE condition.
 * FindUnique then narrows the loaded rows with a client-side filter and leaves the single
 * remaining row current for AsData. Both methods act on the dataset's filter state, and OpenByCode
 * clears it before each query.
 */
#include "GongxuSet.h"

TGongxuSet::TGongxuSet()
{
    const auto text = [this](const char* name, int size, const QString& label) {
        return AddField(TFieldType::WideText, QLatin1String(name), size, true, label);
    };
    // Numeric fields take size 0; only the text fields carry a width.
    gxIdFld = AddField(TFieldType::Integer, QStringLiteral("gxId"), 0, false);
    gxCodeFld = text("gxCode", 30, QStringLiteral("编号"));
    gxNameFld = text("gxName", 30, QStringLiteral("名称"));
    gxPriceFld = AddField(TFieldType::Float, QStringLiteral("gxPrice"), 0, true, QStringLiteral("单价"));
    gxNotesFld = text("gxNotes", 50, QStringLiteral("备注"));
    // The product and order columns get no member pointers; they are only displayed.
    text("ProductName", 50, QStringLiteral("产品名称"));
    text("PartNo", 50, QStringLiteral("规格型号"));
    text("OrderCode", 30, QStringLiteral("订单号"));
    text("OrderCompany", 50, QStringLiteral("订单客户"));
    FaIdFld = AddField(TFieldType::Integer, QStringLiteral("FaId"), 0, false);
}

int TGongxuSet::OpenByCode(const QString& fragment)
{
    QString sql = QStringLiteral(
        "select gx.Id as gxId, gx.Code as gxCode, gx.Name as gxName, gx.Price as gxPrice, gx.Notes as "
        "gxNotes, f.ProductName, f.PartNo, t.OrderCode, t.OrderCompany, gx.FaId from ((gz_fagongxu gx "
        "left join gz_factures f on f.Id=gx.FaId) left join gz_touchans t on t.ProductId=f.Id)");
    TDBParameters params;
    // With an empty fragment no condition is added, so every step is returned.
    if (!fragment.isEmpty()) {
        sql += QStringLiteral(" where gx.Code like :Code");
        // For example, the fragment "12" becomes "%12%" and matches any code that contains 12.
        params << DBParam(QStringLiteral("Code"), u'%' + fragment + u'%');
    }
    // A filter left by FindUnique would hide rows of the new result.
    DataSet().SetFiltered(false);
    DataSet().SetFilter(QString());
    // The left join to gz_touchans yields one row per order of the step's product, so a step can
    // appear more than once.
    return Open(sql + QStringLiteral(" order by gx.Id"), params);
}

bool TGongxuSet::FindUnique(const QString& fragment, RGongxu& step)
{
    TDataSet& rows = DataSet();
    // Before OpenByCode has run there is nothing to filter.
    if (!rows.Active())
        return false;
    rows.SetFilter(fragment.isEmpty() ? QString()
                                      : TDataSet::LikeFilterText(gxCodeFld->FieldName(), fragment));
    rows.SetFiltered(!fragment.isEmpty());
    // When exactly one row is left it is the current row, which AsData reads.
    if (rows.RecordCount() != 1)
        return false;
    step = AsData();
    return true;
}

RGongxu TGongxuSet::AsData() const
{
    RGongxu step;
    step.Id = gxIdFld->AsInteger();
    step.Code = gxCodeFld->AsString();
    step.Name = gxNameFld->AsString();
    step.Price = gxPriceFld->AsFloat();
    step.Notes = gxNotesFld->AsString();
    return step;
}
