#pragma once

#include "OptionFrame.h"

class QLineEdit;

// One customisable caption as the page shows it: the setting that stores it, the heading of its box
// and the field it names.
struct TLabelItem
{
    int KeyId;
    QString Heading;
    QString Field;
};

// "标签定义": the captions of the customisable employee fields.
class TEmpOptionLabelFra : public TOptionFrame
{
    Q_OBJECT

public:
    explicit TEmpOptionLabelFra(QWidget* parent = nullptr);

    void LoadOptions() override;
    // Keeps and stores every caption, then tells the open windows.
    void SaveOptions() override;

    static const QList<TLabelItem>& Items();
    // The text box of a field's caption, named "edt" + field + "Label1" (edtCodeLabel1).
    static QString EditName(const QString& field);

private:
    QList<QLineEdit*> FEdits;
};
