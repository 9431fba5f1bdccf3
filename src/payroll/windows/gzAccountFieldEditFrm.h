#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "gzAccountfieldsSet.h"

#include <functional>

class QLabel;
class QPushButton;

// Stores an item; true when its row was written (a new one then holds its key).
using TgzAccountfieldSave = std::function<bool(RgzAccountfield&)>;

// "项目": one wage item of an account, with a help area that folds out below the fields.
class TgzAccountFieldEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    // The window's height with the help area folded and unfolded.
    static constexpr int FoldedHeight = 380;
    static constexpr int UnfoldedHeight = 530;

    TgzAccountFieldEditFrm(const RgzAccountfield& field, TgzAccountfieldSave save, QWidget* owner = nullptr);

    const RgzAccountfield& Field() const { return FField; }
    bool HelpShown() const;
    // "帮助": folds the help area in or out.
    void ToggleHelp();
    // "确定": checks the name, the type, the formula and, for a stored item, the formulas of the
    // items that read it, then saves; closes only when the item was stored.
    void accept() override;

    static bool Execute(RgzAccountfield& field, TgzAccountfieldSave save, QWidget* owner = nullptr);

private:
    void ShowHelp(bool shown);
    void RefuseFormula(const TgzFormulaError& error);

    TFormBinder FBinder;
    RgzAccountfield FField;
    TgzAccountfieldSave FSave;
    QWidget* pnlHelp1;
    QPushButton* Button3;
};
