/*
 * Asks for the clearing range with two radio buttons whose group ids are the TDataClearing scopes,
 * and on OK confirms and runs the clearing on the database. While no range is chosen, the
 * confirmation is refused or clearing throws a database error, the dialog stays open; only a
 * finished run closes it as accepted.
 */
#include "ClearDataFrm.h"

#include "DataClearing.h"
#include "Database.h"
#include "WaitCursor.h"
#include "qxLib.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

TClearDataFrm::TClearDataFrm(QWidget* owner) : TADlgFrm(owner)
{
    setObjectName(QStringLiteral("ClearDataFrm"));
    setWindowTitle(QStringLiteral("数据清理"));
    QWidget* area = ClientArea();

    auto* warning = new QLabel(QStringLiteral("警告："), area);
    warning->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    auto* irreversible = new QLabel(QStringLiteral("数据清除之后将不可恢复！"), area);
    irreversible->setStyleSheet(QStringLiteral("color: #c00000;"));
    auto* details = new QRadioButton(QStringLiteral("仅明细数据，包括："), area);
    details->setObjectName(QStringLiteral("rbDetails1"));
    auto* everything = new QRadioButton(QStringLiteral("所有数据，包括职员记录部份"), area);
    everything->setObjectName(QStringLiteral("rbEverything1"));
    // The ids are the scopes, so checkedId converts straight to TScope; no button starts checked,
    // so checkedId begins at -1.
    rgScope1 = new QButtonGroup(this);
    rgScope1->addButton(details, TDataClearing::Details);
    rgScope1->addButton(everything, TDataClearing::Everything);

    const auto explanation = [area](const QString& text) {
        auto* label = new QLabel(text, area);
        label->setWordWrap(true);
        label->setIndent(22);
        label->setStyleSheet(QStringLiteral("color: #404040;"));
        return label;
    };
    auto* layout = new QGridLayout(area);
    layout->addWidget(warning, 0, 0);
    layout->addWidget(irreversible, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("请选择清除范围:"), area), 1, 0, 1, 2);
    layout->addWidget(details, 2, 0, 1, 2);
    layout->addWidget(explanation(QStringLiteral("调职记录、休假记录等")), 3, 0, 1, 2);
    layout->addWidget(everything, 4, 0, 1, 2);
    layout->addWidget(
        explanation(QStringLiteral("除以上的各类明细数据外，还包括清除职员记录，部门设置等所有用户数据")), 5,
        0, 1, 2);
    // Column 1 takes the spare width, keeping the warning's text next to its label.
    layout->setColumnStretch(1, 1);
    area->setMinimumWidth(380);
}

void TClearDataFrm::accept()
{
    const int scope = rgScope1->checkedId();
    // -1 means no range was picked.
    if (scope < 0) {
        ShowInfo(QStringLiteral("必须选择要清除的数据范围!"));
        return;
    }
    if (!ConfirmDelete(QStringLiteral("所选中的数据")))
        return;
    try {
        // The wait cursor ends when the try block is left, before any message is shown.
        TWaitCursor wait;
        TDataClearing::Run(Db(), TDataClearing::TScope(scope));
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
        return;
    }
    TADlgFrm::accept();
}
