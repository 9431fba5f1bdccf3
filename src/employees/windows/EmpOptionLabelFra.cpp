/*
 * Builds one caption box for each customisable employee field in the fixed item list and keeps the
 * boxes in FEdits in that same order. LoadOptions and SaveOptions rely on this order to pair box i
 * with item i. Loading reads each caption from the working data. Saving writes the trimmed texts
 * back and then broadcasts that the labels changed.
 */
#include "EmpOptionLabelFra.h"

#include "WindowMessages.h"
#include "WorkingData.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int RowsPerColumn = 11;

QList<TLabelItem> MakeItems()
{
    // 22 items in all: four named fields, then 12 text, 3 number and 3 date fields under keys 101
    // to 118.
    QList<TLabelItem> items = {{125, QStringLiteral("工号"), QStringLiteral("Code")},
                               {126, QStringLiteral("职务"), QStringLiteral("DutyName")},
                               {127, QStringLiteral("政貌"), QStringLiteral("Party")},
                               {128, QStringLiteral("用工形式"), QStringLiteral("EmployType")}};
    for (int i = 1; i <= 12; ++i)
        items.append({100 + i, QStringLiteral("字符%1").arg(i), QStringLiteral("S%1").arg(i)});
    for (int i = 1; i <= 3; ++i)
        items.append({112 + i, QStringLiteral("数字%1").arg(i), QStringLiteral("F%1").arg(i)});
    for (int i = 1; i <= 3; ++i)
        items.append({115 + i, QStringLiteral("日期%1").arg(i), QStringLiteral("D%1").arg(i)});
    return items;
}

} // namespace

const QList<TLabelItem>& TEmpOptionLabelFra::Items()
{
    // Built once, on first use, and shared by every instance of the page.
    static const QList<TLabelItem> items = MakeItems();
    return items;
}

QString TEmpOptionLabelFra::EditName(const QString& field)
{
    return QStringLiteral("edt%1Label1").arg(field);
}

TEmpOptionLabelFra::TEmpOptionLabelFra(QWidget* parent) : TOptionFrame(parent)
{
    setObjectName(QStringLiteral("EmpOptionLabelFra"));
    auto* box = new QGroupBox(QStringLiteral("职员字段名称自定义"), this);
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(2, 24);
    for (int i = 0; i < Items().size(); ++i) {
        const TLabelItem& item = Items().at(i);
        auto* edit = new QLineEdit(box);
        edit->setObjectName(EditName(item.Field));
        auto* heading = new QLabel(item.Heading, box);
        heading->setBuddy(edit);
        // Two columns of boxes, filled top to bottom.
        const int column = (i / RowsPerColumn) * 3;
        grid->addWidget(heading, i % RowsPerColumn, column);
        grid->addWidget(edit, i % RowsPerColumn, column + 1);
        FEdits.append(edit);
    }
    // The stretch row below the last box keeps the rows packed at the top.
    grid->setRowStretch(RowsPerColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
}

void TEmpOptionLabelFra::LoadOptions()
{
    for (int i = 0; i < Items().size(); ++i)
        FEdits[i]->setText(WorkingData().Caption(Items().at(i).KeyId));
}

void TEmpOptionLabelFra::SaveOptions()
{
    for (int i = 0; i < Items().size(); ++i)
        WorkingData().SetLabel(Items().at(i).KeyId, FEdits[i]->text().trimmed());
    BroadcastMessage(LabelsChangedMessage);
}
