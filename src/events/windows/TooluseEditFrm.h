#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "LookupValue.h"
#include "TooluseSet.h"

#include <functional>

class TEdit;

// A read-only lookup box of the kind ("..." picks), holding the record's key field and name field.
TFormField LookupField(const char* label, const char* name, TLookupKind kind, const char* keyField,
                       const char* nameField);

using TTooluseSave = std::function<bool(RTooluse&)>;

// The issue editor ("添加" or "修改"); nothing is required.
class TTooluseEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TTooluseEditFrm(const RTooluse& issue, TTooluseSave onSave, QWidget* owner = nullptr);

    const RTooluse& Issue() const { return FIssue; }
    void accept() override;

    static bool Execute(const RTooluse& issue, const TTooluseSave& onSave, QWidget* owner = nullptr);
    // A new issue of the article, stored directly: no open list shows it before its next query.
    static bool IssueTool(const RTool& tool, QWidget* owner = nullptr);

private:
    TEdit* Box(const char* name) const;

    RTooluse FIssue;
    TTooluseSave FOnSave;
    TFormBinder FBinder;
};
