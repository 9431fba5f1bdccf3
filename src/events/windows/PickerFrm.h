#pragma once

#include "ADlgFrm.h"
#include "ViewList.h"

class QComboBox;
class QDialog;
class QLineEdit;
class TDataSet;
class TDBGrid;

// What a list offers the picker: its rows and the operations on them.
class TPickerList
{
public:
    virtual ~TPickerList() = default;
    virtual TDataSet& PickerDataSet() = 0;
    virtual bool PickerAdd() = 0;
    virtual bool PickerEdit() = 0;
    virtual bool PickerDelete() = 0;
    // Hands the current row to the picker's owner; true closes the picker with OK.
    virtual bool PickerPick() = 0;
};

// The picker over a list that the generic list window also hosts.
class TViewListPicker : public TPickerList
{
public:
    TViewListPicker(IViewList& list, TDataSet& rows) : FList(list), FRows(rows) {}

    TDataSet& PickerDataSet() override { return FRows; }
    bool PickerAdd() override;
    bool PickerEdit() override;
    bool PickerDelete() override;
    bool PickerPick() override { return FList.PickCurrent(); }

private:
    IViewList& FList;
    TDataSet& FRows;
};

// "选择": picks a row of a list, filtered by the value typed for one of its text fields.
class TPickerFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TPickerFrm(TPickerList& list, int layoutId, QWidget* owner = nullptr);

    TDBGrid* Grid() const { return DBGrid1; }
    void accept() override;

    static int Execute(TPickerList& list, int layoutId, QWidget* owner = nullptr);

private:
    void ApplyFilter();

    TPickerList& FList;
    QComboBox* FField;
    QLineEdit* FValue;
    TDBGrid* DBGrid1;
};

// Makes the article boxes open the picker over all articles.
void RegisterToolPicker();
