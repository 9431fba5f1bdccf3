#pragma once

#include "Hinter.h"

#include <QFrame>
#include <memory>
#include <vector>

class QListWidget;
class QListWidgetItem;

// One reminder of the main window's strip: Check counts and sets Text, true when there is
// anything to show; Open shows what was counted.
class THintObject
{
public:
    virtual ~THintObject() = default;

    virtual bool Check();
    virtual void Open();

    QString Text;
};

// Persons of the employee list under conditions: Format's %1 takes their number.
class TEmployeeHint : public THintObject
{
public:
    TEmployeeHint(QString format, THinter::TApply apply);

    bool Check() override;
    // The employee list on exactly those persons, no tree node chosen.
    void Open() override;

private:
    QString FFormat;
    THinter::TApply FApply;
};

class TBirthdayHint : public TEmployeeHint
{
public:
    TBirthdayHint();
};

// "合同到期 %d 份": the contracts due; Open shows "合同提醒".
class TContractHint : public THintObject
{
public:
    bool Check() override;
    void Open() override;
};

// "证照到期 %d 份": the certificates due; Open shows "证照提醒".
class TCertificateHint : public THintObject
{
public:
    bool Check() override;
    void Open() override;
};

// The reminder strip at the bottom of the main window: a picture and the list of reminders, each
// "★ " and its text; a double click opens one.
class THintFra : public QFrame
{
    Q_OBJECT

public:
    explicit THintFra(QWidget* parent = nullptr);
    ~THintFra() override;

    // Checks every reminder again and keeps those with anything to show.
    void Refresh();
    int Count() const;
    QListWidget* ListBox() const { return ListBox1; }

protected:
    void leaveEvent(QEvent* event) override;

private:
    void ItemDoubleClicked(QListWidgetItem* item);

    QListWidget* ListBox1;
    std::vector<std::unique_ptr<THintObject>> FHints;
};
