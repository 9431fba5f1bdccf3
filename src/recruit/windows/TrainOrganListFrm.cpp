/*
 * Lists training organisations in a catalog window, with a search panel from SearchFields and a
 * where row the window keeps itself. New and edit open TTrainOrganEditFrm with a handler that
 * saves into the listed set, and delete removes the current row.
 */
#include "TrainOrganListFrm.h"

#include "DatabaseError.h"
#include "Operator.h"
#include "TrainOrganEditFrm.h"
#include "qxLib.h"

namespace {

constexpr int ControlWidth = 120;

QList<TFormField> SearchFields()
{
    const TFormField types = CatalogField("机构类型", "cbxOrgantype1", "Organtype", ControlWidth,
                                          TFieldKind::Combo, TTrainOrganSet::OrganTypes());
    return {CatalogField("机构名称", "edtOrganization1", "Organization", ControlWidth),
            CatalogField("电话号码", "edtTel1", "Tel", ControlWidth),
            types,
            CatalogField("传真号码", "edtFax1", "Fax", ControlWidth),
            CatalogField("机构网站", "edtWebsite1", "Website", ControlWidth),
            CatalogField("机构地址", "edtAddr1", "Addr", ControlWidth),
            CatalogField("联系人", "edtLinkman1", "Linkman", ControlWidth),
            CatalogField("联系人电话", "edtLinkmanTel1", "LinkmanTel", ControlWidth),
            CatalogField("联系人电邮", "edtLinkmanEmail1", "LinkmanEmail", ControlWidth),
            CatalogField("备    注", "edtNotes1", "Notes", ControlWidth)};
}

} // namespace

TTrainOrganListFrm::TTrainOrganListFrm(QWidget* owner) : TCatalogListFrm(SearchFields(), owner)
{
    // FWhere is the same row OpenWhere passes to the set, so searching and reopening use one
    // filter.
    Bind(FOrgans, FWhere, TTrainOrganSet::LayoutId);
    setObjectName(QStringLiteral("TrainOrganListFrm"));
    setWindowTitle(QStringLiteral("培训机构"));
}

void TTrainOrganListFrm::Edit(RTrainOrgan organ)
{
    TTrainOrganEditFrm::Execute(
        organ, [this](RTrainOrgan& saved) { return FOrgans.SaveOrgan(saved); }, this);
}

void TTrainOrganListFrm::NewActionExecute()
{
    Edit(RTrainOrgan());
}

void TTrainOrganListFrm::EditActionExecute()
{
    Edit(IsEmpty() ? RTrainOrgan() : FOrgans.AsData());
}

void TTrainOrganListFrm::DeleteActionExecute()
{
    // Emptiness is checked first, then the right, then the confirmation, so nothing is asked on an
    // empty list.
    if (IsEmpty() || !CurrentOperator().RequireRight(TTrainOrganSet::DeleteRight, false) || !ConfirmDelete())
        return;
    try {
        // A database error is shown and the row stays.
        FOrgans.DeleteCurrentRow();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
