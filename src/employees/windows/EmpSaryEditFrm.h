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

    TFormBinder FBinder;
    REmpjoin FEmpjoin;
    TEmpjoinSave FOnSave;
};

// A pay grade standard as its box shows it: a decimal number, empty when null.
QString StandardText(const QVariant& standard);
// The standard a box's text gives, null for an empty box. A text that is no number stops the save
// here, with a message naming the box and the focus on it: stored as it is, a number column would
// keep text or a silent 0.
bool ReadStandard(const QString& text, const QString& label, QWidget* box, QVariant& standard);
