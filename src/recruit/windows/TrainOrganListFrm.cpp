#include "TrainOrganListFrm.h"

#include "ComboBox.h"
#include "DatabaseError.h"
#include "Operator.h"
#include "TrainOrganEditFrm.h"
#include "qxLib.h"

namespace {

constexpr int ControlWidth = 120;

QList<TFormField> SearchFields()
{
    const auto text = [](const char* label, const char* name, const char* field) {
        return TFormField{QString::fromUtf8(label), QLatin1String(name), TFieldKind::Text,
                          QLatin1String(field), ControlWidth};
    };
    TFormField types = text("机构类型", "cbxOrgantype1", "Organtype");
    types.Kind = TFieldKind::Combo;
    types.Items = TComboBox::ListItems(TTrainOrganSet::OrganTypes());
    return {text("机构名称", "edtOrganization1", "Organization"),
            text("电话号码", "edtTel1", "Tel"),
            types,
            text("传真号码", "edtFax1", "Fax"),
            text("机构网站", "edtWebsite1", "Website"),
            text("机构地址", "edtAddr1", "Addr"),
            text("联系人", "edtLinkman1", "Linkman"),
            text("联系人电话", "edtLinkmanTel1", "LinkmanTel"),
            text("联系人电邮", "edtLinkmanEmail1", "LinkmanEmail"),
            text("备    注", "edtNotes1", "Notes")};
}

} // namespace

TTrainOrganListFrm::TTrainOrganListFrm(QWidget* owner) : TCatalogListFrm(SearchFields(), owner)
{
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
    if (IsEmpty() || !CurrentOperator().RequireRight(TTrainOrganSet::DeleteRight, false) || !ConfirmDelete())
        return;
    try {
        FOrgans.DeleteCurrentRow();
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
}
