#pragma once

#include "OptionFrame.h"

#include <QMap>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// "考核选项": the assessment's pick lists, found by their names. The page keeps the edited texts and
// writes them into the pick lists when it is saved.
class TTestOptionFra : public TOptionFrame
{
    Q_OBJECT

public:
    explicit TTestOptionFra(QWidget* parent = nullptr);

    void LoadOptions() override;
    void SaveOptions() override;

    static const QStringList& ListNames();

    QListWidget* lstTestItems1;
    QLabel* lblTestItem1;
    QPlainTextEdit* memTestList1;

private:
    void ShowList(const QString& name);
    void StoreMemo();

    QMap<QString, QString> FLoaded;
    QMap<QString, QString> FTexts;
};
