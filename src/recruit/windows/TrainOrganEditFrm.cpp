/*
 * A modal dialog that edits one training organisation, with fields laid out by a form binder. The
 * constructor loads the organisation into the binder. accept checks the name, copies the fields
 * back and passes the result to the save handler. Execute checks the edit right, runs the dialog
 * and, on success, writes the saved organisation back to the caller.
 */
#include "TrainOrganEditFrm.h"

#include "CatalogListFrm.h"
#include "DatabaseError.h"
#include "Operator.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QVBoxLayout>

namespace {

constexpr int ControlWidth = 220;

// The field names are the keys the constructor loads and accept reads; the notes memo gets no
// width.
QList<TFormField> Fields()
{
    const TFormField types = CatalogField("机构类型", "cbxOrgantype1", "Organtype", ControlWidth,
                                          TFieldKind::Combo, TTrainOrganSet::OrganTypes());
    return {CatalogField("机构名称", "edtOrganization1", "Organization", ControlWidth),
            types,
            CatalogField("电话号码", "edtTel1", "Tel", ControlWidth),
            CatalogField("传真号码", "edtFax1", "Fax", ControlWidth),
            CatalogField("机构网站", "edtWebsite1", "Website", ControlWidth),
            CatalogField("机构地址", "edtAddr1", "Addr", ControlWidth),
            CatalogField("联系人", "edtLinkman1", "Linkman", ControlWidth),
            CatalogField("联系人电话", "edtLinkmanTel1", "LinkmanTel", ControlWidth),
            CatalogField("联系人电邮", "edtLinkmanEmail1", "LinkmanEmail", ControlWidth),
            {QStringLiteral("备注"), QStringLiteral("memNotes1"), TFieldKind::Memo, QStringLiteral("Notes")}};
}

} // namespace

TTrainOrganEditFrm::TTrainOrganEditFrm(const RTrainOrgan& organ, TTrainOrganSave onSave, QWidget* owner)
    : TADlgFrm(owner), FBinder(Fields(), QStringLiteral("TrainOrgans")), FOrgan(organ),
      FOnSave(std::move(onSave))
{
    setObjectName(QStringLiteral("TrainOrganEditFrm"));
    // A positive key means an existing organisation and picks the edit title; a key of 0 or less
    // is a new one.
    setWindowTitle(organ.OrganId > 0 ? QStringLiteral("修改") : QStringLiteral("新建机构"));
    HelpBtn1()->hide();
    OkBtn1()->setText(QStringLiteral("确定(&O)"));
    auto* panel = new QWidget(ClientArea());
    panel->setLayout(FBinder.Build(panel, 2));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    // Keys must match the field names in Fields, or that control stays empty.
    FBinder.Load(QVariantMap{{QStringLiteral("Organization"), organ.Organization},
                             {QStringLiteral("Organtype"), organ.Organtype},
                             {QStringLiteral("Tel"), organ.Tel},
                             {QStringLiteral("Fax"), organ.Fax},
                             {QStringLiteral("Website"), organ.Website},
                             {QStringLiteral("Addr"), organ.Addr},
                             {QStringLiteral("Linkman"), organ.Linkman},
                             {QStringLiteral("LinkmanTel"), organ.LinkmanTel},
                             {QStringLiteral("LinkmanEmail"), organ.LinkmanEmail},
                             {QStringLiteral("Notes"), organ.Notes}});
}

void TTrainOrganEditFrm::accept()
{
    const QVariantMap values = FBinder.Values();
    const auto text = [&values](const char* field) { return values.value(QLatin1String(field)).toString(); };
    // Whitespace-only names are refused, but a valid name is stored as typed, not trimmed.
    if (text("Organization").trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("机构名称必须填写"));
        FBinder.Control(QStringLiteral("edtOrganization1"))->setFocus();
        return;
    }
    // Starting from the loaded copy keeps the key and any field the form does not show.
    RTrainOrgan organ = FOrgan;
    organ.Organization = text("Organization");
    organ.Organtype = text("Organtype");
    organ.Tel = text("Tel");
    organ.Fax = text("Fax");
    organ.Website = text("Website");
    organ.Addr = text("Addr");
    organ.Linkman = text("Linkman");
    organ.LinkmanTel = text("LinkmanTel");
    organ.LinkmanEmail = text("LinkmanEmail");
    organ.Notes = text("Notes");
    try {
        // The handler takes organ by reference and may change it. A false answer keeps the dialog
        // open with no message here.
        if (!FOnSave(organ))
            return;
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    // FOrgan changes only after a successful save, so Organ() never returns unsaved input.
    FOrgan = organ;
    TADlgFrm::accept();
}

bool TTrainOrganEditFrm::Execute(RTrainOrgan& organ, const TTrainOrganSave& onSave, QWidget* owner)
{
    if (!CurrentOperator().RequireRight(TTrainOrganSet::EditRight, false))
        return false;
    TTrainOrganEditFrm editor(organ, onSave, owner);
    if (ExecModal(editor) != QDialog::Accepted)
        return false;
    // organ is overwritten only on success; a refused right or a cancel leaves the caller's copy
    // as it was.
    organ = editor.Organ();
    return true;
}
