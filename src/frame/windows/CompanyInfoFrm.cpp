/*
 * Edits the company record through a field binder: each entry gives the caption, the editor's
 * object name, its kind, the map key and a width, and Build makes the layout of the client area.
 * ShowCompany and StoreCompany copy between TCompany and the binder's key-value map, so their keys
 * must match the entries. EditCompany runs the dialog until a save succeeds or the user cancels.
 */
#include "CompanyInfoFrm.h"

#include "Company.h"
#include "DatabaseError.h"
#include "WidgetPrompter.h"
#include "qxLib.h"

#include <QGridLayout>
#include <QPushButton>

TCompanyInfoFrm::TCompanyInfoFrm(QWidget* owner)
    : TADlgFrm(owner),
      FBinder(
          {{QStringLiteral("企业名称"), QStringLiteral("edtCompanyName1"), TFieldKind::Text,
            QStringLiteral("CompanyName"), 320},
           {QStringLiteral("负责人"), QStringLiteral("edtManager1"), TFieldKind::Text,
            QStringLiteral("Manager"), 320},
           {QStringLiteral("联系电话"), QStringLiteral("edtTel1"), TFieldKind::Text, QStringLiteral("Tel"),
            320},
           {QStringLiteral("传真号码"), QStringLiteral("edtFax1"), TFieldKind::Text, QStringLiteral("Fax"),
            320},
           {QStringLiteral("地址"), QStringLiteral("edtAddress1"), TFieldKind::Text,
            QStringLiteral("Address"), 320},
           {QStringLiteral("邮编"), QStringLiteral("edtZip1"), TFieldKind::Text, QStringLiteral("Zip"), 320},
           {QStringLiteral("公司简介"), QStringLiteral("edtProfile1"), TFieldKind::Memo,
            QStringLiteral("Profile"), 0}},
          QStringLiteral("Company"))
{
    setObjectName(QStringLiteral("CompanyInfoFrm"));
    setWindowTitle(QStringLiteral("公司信息"));
    ClientArea()->setLayout(FBinder.Build(ClientArea()));
    ClientArea()->setMinimumWidth(420);
}

void TCompanyInfoFrm::ShowCompany(const TCompany& company)
{
    FBinder.Load(QVariantMap{{QStringLiteral("CompanyName"), company.CompanyName},
                             {QStringLiteral("Manager"), company.Manager},
                             {QStringLiteral("Tel"), company.Tel},
                             {QStringLiteral("Fax"), company.Fax},
                             {QStringLiteral("Address"), company.Address},
                             {QStringLiteral("Zip"), company.Zip},
                             {QStringLiteral("Profile"), company.Profile}});
}

void TCompanyInfoFrm::StoreCompany(TCompany& company) const
{
    const QVariantMap values = FBinder.Values();
    company.CompanyName = values.value(QStringLiteral("CompanyName")).toString();
    company.Manager = values.value(QStringLiteral("Manager")).toString();
    company.Tel = values.value(QStringLiteral("Tel")).toString();
    company.Fax = values.value(QStringLiteral("Fax")).toString();
    company.Address = values.value(QStringLiteral("Address")).toString();
    company.Zip = values.value(QStringLiteral("Zip")).toString();
    company.Profile = values.value(QStringLiteral("Profile")).toString();
}

void TCompanyInfoFrm::SetReadOnly(bool readOnly)
{
    FBinder.SetReadOnly(readOnly);
    // With OK disabled only Cancel or Esc closes the dialog, so EditCompany stores nothing.
    OkBtn1()->setEnabled(!readOnly);
}

void EditCompany(TCompany& company, bool readOnly, QWidget* owner)
{
    TCompanyInfoFrm dialog(owner);
    dialog.ShowCompany(company);
    dialog.SetReadOnly(readOnly);
    // Each OK copies the editors into company and saves; after a failure the editors keep what the
    // user typed for the next try, while company itself is reloaded.
    while (ExecModal(dialog) == QDialog::Accepted) {
        dialog.StoreCompany(company);
        try {
            if (company.Save())
                return;
            ShowInfo(QStringLiteral("公司信息没有保存,请重试."));
            // The reload makes company match the stored data again, so after a failed save and
            // then Cancel the caller holds the stored values, not the typed ones.
            company.Load();
        } catch (const EDatabaseError& e) {
            ShowInfo(e.Message());
            company.Load();
        }
    }
}
