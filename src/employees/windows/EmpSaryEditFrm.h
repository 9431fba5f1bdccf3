#pragma once

#include "EmpjoinEditFrm.h"

// "修改": the pay grade block of one employee's hiring record (post grade, skill grade, their
// standards and the salary account).
class TEmpSaryEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TEmpSaryEditFrm(QWidget* owner = nullptr);

    // The standards show as decimal numbers, empty when null.
    void SetEmpjoin(const REmpjoin& empjoin);
    const REmpjoin& Empjoin() const { return FEmpjoin; }
    void SetOnSave(TEmpjoinSave onSave) { FOnSave = std::move(onSave); }

    // Without a callback nothing happens; with one the window closes when it saved.
    void accept() override;

    // Runs the window modally on empjoin; without a callback it saves with SaveWageInfo. True when
    // the record was saved.
    static bool Execute(const REmpjoin& empjoin, TEmpjoinSave onSave = {}, QWidget* owner = nullptr);
    // The profile's entry: checks right 9, loads the employee's hiring record and runs the window.
    static bool ExecuteFor(int empId, TEmpjoinSave onSave = {}, QWidget* owner = nullptr);

private:
    bool CopyFieldsToRecord();
    bool ReadStandard(const QString& text, const QString& label, const QString& controlName,
                      QVariant& standard);

    TFormBinder FBinder;
    REmpjoin FEmpjoin;
    TEmpjoinSave FOnSave;
};
