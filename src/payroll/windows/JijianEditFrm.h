#pragma once

#include "ADlgFrm.h"
#include "FormBinder.h"
#include "JijianSet.h"

#include <functional>

using TJijianSave = std::function<bool(RJijian&)>;

// "修改": one piece-work entry; date, employee and step stay, price, quantity and notes change.
// "确定" hands the entry to the save callback and closes only when it was saved.
class TJijianEditFrm : public TADlgFrm
{
    Q_OBJECT

public:
    TJijianEditFrm(const RJijian& entry, TJijianSave onSave, QWidget* owner = nullptr);

    void accept() override;

    static bool Execute(const RJijian& entry, const TJijianSave& onSave, QWidget* owner = nullptr);

private:
    RJijian FEntry;
    TJijianSave FOnSave;
    TFormBinder FBinder;
};

// Saves through the callback, telling the user why when it fails; true when saved.
bool SaveJijian(const TJijianSave& save, RJijian& entry);
