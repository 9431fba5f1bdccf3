#pragma once

#include "AFrm.h"

#include <QStringList>

class QComboBox;
class QLineEdit;

// "修改": the column and the value a batch update gives every selected row. OK needs a column.
class TBatchUpdateFrm : public TaFrm
{
    Q_OBJECT

public:
    explicit TBatchUpdateFrm(QWidget* owner = nullptr);

    // An entry of "项目": the caption shown and the field it stands for.
    void AddItem(const QString& caption, const QString& fieldName);
    QStringList Items() const;
    int ItemIndex() const;
    // The field of the chosen entry, empty when none is chosen.
    QString ItemFieldName() const;
    QString Value() const;
    void SetValue(const QString& value);

    void accept() override;

private:
    QComboBox* cbxItem1;
    QLineEdit* edtValue1;
};
