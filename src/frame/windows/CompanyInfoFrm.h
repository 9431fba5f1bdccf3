#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"

class TCompany;

// "公司信息": the company record's seven values.
class TCompanyInfoFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TCompanyInfoFrm(QWidget* owner = nullptr);

    void ShowCompany(const TCompany& company);
    void StoreCompany(TCompany& company) const;
    void SetReadOnly(bool readOnly);

private:
    TFormBinder FBinder;
};

// Shows the dialog; while it ends with OK the values are saved, and a failed save is shown and the
// dialog offered again with the typed values.
void EditCompany(TCompany& company, bool readOnly, QWidget* owner = nullptr);
