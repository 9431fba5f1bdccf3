#pragma once

#include "AFrm.h"
#include "EmployeeList.h"

#include <functional>

class QLineEdit;
class QPushButton;
class TDBGrid;

// Takes the chosen employee; true when he is accepted, which closes the picker.
using TEmpPickCallback = std::function<bool(REmployee& employee)>;

// "职员查找": chooses one person among all the operator may see, with a keyword search, the
// advanced search and a new person entered on the spot.
class TEmpPickFrm : public TaFrm
{
    Q_OBJECT

public:
    // The grid's stored layout, the one shared by the employee pickers.
    static constexpr int GridLayoutId = 2;

    // "确定" is enabled only with a callback.
    explicit TEmpPickFrm(TEmpPickCallback callback = {}, QWidget* owner = nullptr);

    TEmployeeList& List() { return FList; }
    TDBGrid* Grid() const { return DBGrid1; }

    // Lists every person (no conditions) and puts the grid on the employee with this Id, or on
    // the first row when he is not listed.
    void ShowAll(int id);
    // Lists the persons found by the typed keyword.
    void FindButtonClick();
    void AdvancedButtonClick();
    void NewButtonClick();
    // Hands the current row to the callback and closes when it is taken; nothing on an empty grid.
    void OkButtonClick();
    // Takes over the conditions of an advanced search; true when it found anybody.
    bool ApplyWhere(const TEmployeeWhere& where);

    // Picks one employee starting at the given Id; true and the chosen row on "确定".
    static bool Execute(int id, REmployee& employee, QWidget* owner = nullptr);
    // Picks through the callback, starting at the given Id; true when the picker closed with OK.
    static bool Execute(int id, TEmpPickCallback callback, QWidget* owner = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    QWidget* BuildSearchBar();
    QWidget* BuildButtonBar();
    void RunQuery();
    void RefreshLabels();

    TEmpPickCallback FCallback;
    TEmployeeList FList;
    TDBGrid* DBGrid1;
    QLineEdit* edtKeyword1;
    QPushButton* OkBtn1;
    QPushButton* CancelBtn1;
};

// Installs the employee picker of the lookup edit boxes.
void RegisterEmployeePicker();
