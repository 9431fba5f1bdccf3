#pragma once

#include <QWidget>
#include <memory>

class QPushButton;
class TDBGrid;
class THistorySet;

// One history tab of the profile: the family, work or education rows of the employee shown, with
// "添加", "修改" and "删除".
class TEmpHistoryFra : public QWidget
{
    Q_OBJECT

public:
    enum TKind
    {
        Family,
        Work,
        Education
    };

    TEmpHistoryFra(TKind kind, QWidget* parent = nullptr);
    ~TEmpHistoryFra() override;

    TKind Kind() const { return FKind; }
    int EmpId() const { return FEmpId; }

    // Loads the employee's rows, only when the employee differs from the one last loaded (force
    // reloads).
    void ShowEmployee(int empId, bool force = false);

    void AddRow();
    void EditRow();
    void DeleteRow();

private:
    bool EditData(bool isNew);

    TKind FKind;
    int FEmpId = 0;
    bool FLoaded = false;
    std::unique_ptr<THistorySet> FSet;
    TDBGrid* FGrid;
};
