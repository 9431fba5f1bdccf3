/*
 * Edits one piece-work entry in a modal dialog that a form binder builds over six fields. Date,
 * employee and step are only shown, while price, quantity and notes can change. The constructor
 * builds and loads the controls, then adjusts the quantity and price boxes. accept copies the
 * edited values onto a copy of the held entry, checks the quantity and saves through SaveJijian,
 * which turns a refused save or a database error into a message. The dialog closes only after a
 * successful save.
 */
#include "JijianEditFrm.h"

#include "DatabaseError.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int ControlWidth = 180;
constexpr int PriceDecimals = 4;

QList<TFormField> Fields()
{
    using K = TFieldKind;
    return {{QStringLiteral("计件日期"), QStringLiteral("edtBizDate1"), K::Text, QStringLiteral("BizDate"),
             ControlWidth},
            {QStringLiteral("计件员工"), QStringLiteral("edtEmpName1"), K::Text, QStringLiteral("EmpName"),
             ControlWidth},
            {QStringLiteral("生产工序"), QStringLiteral("edtGongxuName1"), K::Text,
             QStringLiteral("GongxuName"), ControlWidth},
            {QStringLiteral("工序单价"), QStringLiteral("edtPrice1"), K::Float, QStringLiteral("Price"),
             ControlWidth},
            {QStringLiteral("计件数量"), QStringLiteral("edtBizQty1"), K::Integer, QStringLiteral("BizQty"),
             ControlWidth},
            {QStringLiteral("备注"), QStringLiteral("edtNotes1"), K::Text, QStringLiteral("Notes"),
             ControlWidth}};
}

} // namespace

TJijianEditFrm::TJijianEditFrm(const RJijian& entry, TJijianSave onSave, QWidget* owner)
    : TADlgFrm(owner), FEntry(entry), FOnSave(std::move(onSave)),
      FBinder(Fields(), QStringLiteral("gz_jijians"))
{
    setObjectName(QStringLiteral("JijianEditFrm"));
    setWindowTitle(QStringLiteral("修改"));
    ClientArea()->setLayout(FBinder.Build(ClientArea()));
    FBinder.Load({{QStringLiteral("BizDate"), entry.BizDate.toString(QStringLiteral("yyyy-MM-dd"))},
                  {QStringLiteral("EmpName"), entry.EmpName},
                  {QStringLiteral("GongxuName"), entry.GongxuName},
                  {QStringLiteral("Price"), entry.Price},
                  {QStringLiteral("BizQty"), entry.BizQty},
                  {QStringLiteral("Notes"), entry.Notes}});
    // accept never reads these three back, so they are made read-only to keep the user from
    // editing values that would be dropped.
    for (const char* name : {"edtBizDate1", "edtEmpName1", "edtGongxuName1"})
        static_cast<QLineEdit*>(FBinder.Control(QLatin1String(name)))->setReadOnly(true);
    static_cast<QSpinBox*>(FBinder.Control(QStringLiteral("edtBizQty1")))->setMinimum(0);
    // Piece prices go below a cent; two decimals would round the kept price on every change.
    auto* price = static_cast<QDoubleSpinBox*>(FBinder.Control(QStringLiteral("edtPrice1")));
    price->setDecimals(PriceDecimals);
    // The price is set again after the decimals are raised, because QDoubleSpinBox rounds to its
    // current precision and a value loaded earlier could already have lost its third and fourth
    // places.
    price->setValue(entry.Price);
}

void TJijianEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    // Starting from the held entry keeps its key, date, employee and step, which the form does not
    // return.
    RJijian entry = FEntry;
    entry.Price = values.value(QStringLiteral("Price")).toDouble();
    entry.BizQty = values.value(QStringLiteral("BizQty")).toInt();
    entry.Notes = values.value(QStringLiteral("Notes")).toString().trimmed();
    // Zero is refused as well as negative counts; the dialog stays open with the cursor in the
    // quantity box.
    if (entry.BizQty <= 0) {
        ShowInfo(QStringLiteral("计件数量必须大于0"));
        FBinder.Control(QStringLiteral("edtBizQty1"))->setFocus();
        return;
    }
    // SaveJijian has already told the user why, so a failed save just keeps the dialog open.
    if (!SaveJijian(FOnSave, entry))
        return;
    TADlgFrm::accept();
}

bool TJijianEditFrm::Execute(const RJijian& entry, const TJijianSave& onSave, QWidget* owner)
{
    TJijianEditFrm dialog(entry, onSave, owner);
    return ExecModal(dialog) == QDialog::Accepted;
}

bool SaveJijian(const TJijianSave& save, RJijian& entry)
{
    try {
        // A false return is read as the row no longer existing; only EDatabaseError is caught, so
        // any other exception passes on to the caller.
        if (save(entry))
            return true;
        ShowInfo(QStringLiteral("计件记录没有保存: 它已被其他用户删除."));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    return false;
}
