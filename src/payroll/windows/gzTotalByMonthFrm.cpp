/*
 * Shows one TgzTotalByMonthSet in a single grid and totals it by department, employee or account
 * over the years in two edits. The three subjects are reached both through toolbar actions and
 * through a popup menu, which the button and the link label open. Each subject calls Total with a
 * member pointer of the set and a subject text. That text, left in the label, becomes the title
 * when printing.
 */
#include "gzTotalByMonthFrm.h"

#include "ConvertError.h"
#include "DBGrid.h"
#include "DatabaseError.h"
#include "ProjRep.h"
#include "WaitCursor.h"
#include "gzToolBar.h"
#include "qxEdit.h"
#include "qxLabel.h"
#include "qxLib.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TgzTotalByMonthFrm::TgzTotalByMonthFrm(QWidget* owner) : TgzTotalFrm(owner)
{
    setObjectName(QStringLiteral("gzTotalByMonthFrm"));
    setWindowTitle(QStringLiteral("月工资统计表"));
    // Each subject has a toolbar action and, below, a popup menu entry calling the same method.
    DeptAction1 = NewAction("DeptAction1", QStringLiteral("部门"), [this] { TotalByDepartment(); });
    EmpAction1 = NewAction("EmpAction1", QStringLiteral("职员"), [this] { TotalByEmployee(); });
    AccountAction1 = NewAction("AccountAction1", QStringLiteral("账套"), [this] { TotalByAccount(); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("按部门统计"), this, &TgzTotalByMonthFrm::TotalByDepartment);
    PopupMenu1->addAction(QStringLiteral("按职员统计"), this, &TgzTotalByMonthFrm::TotalByEmployee);
    PopupMenu1->addAction(QStringLiteral("按账套统计"), this, &TgzTotalByMonthFrm::TotalByAccount);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid points at the member set, which lives as long as the window.
    DBGrid1->SetDataSet(&FTotals.DataSet());
    DBGrid1->SetLayoutId(GridLayoutId);
    FTotals.OnProgress = [this](int count, int position) { Progress(count, position); };

    auto* bar = new TgzToolBar(this);
    // Added before PlaceToolBar, which appends the export, setup, print and exit commands after
    // them.
    bar->addActions({DeptAction1, EmpAction1, AccountAction1});
    bar->addSeparator();
    PlaceToolBar(bar);
    // With only one grid, the export and setup menus are set once here.
    FollowGrid(DBGrid1);
    MainLayout()->insertWidget(1, BuildSelector());
    MainLayout()->insertWidget(2, DBGrid1, 1);
}

QWidget* TgzTotalByMonthFrm::BuildSelector()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 4);
    const auto yearEdit = [panel](const char* name) {
        auto* edit = new TqxEdit(panel);
        edit->setObjectName(QLatin1String(name));
        edit->SetEditType(TEditType::Integer);
        edit->setMaxLength(4);
        edit->setFixedWidth(60);
        return edit;
    };
    edtYear1 = yearEdit("edtYear1");
    edtYear2 = yearEdit("edtYear2");
    Button1 = new QPushButton(QStringLiteral("统计"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TgzTotalByMonthFrm::PopupSubjects);
    lblSubject1 = new TqxLabel(QStringLiteral("请选择统计对象"), panel);
    lblSubject1->setObjectName(QStringLiteral("lblSubject1"));
    // Clicking the label opens the subject menu, just as the button does.
    lblSubject1->SetLinkMode(true);
    QFont font = lblSubject1->font();
    font.setPixelSize(16);
    font.setBold(true);
    lblSubject1->setFont(font);
    connect(lblSubject1, &TqxLabel::Clicked, this, &TgzTotalByMonthFrm::PopupSubjects);

    row->addWidget(new QLabel(QStringLiteral("年度"), panel));
    row->addWidget(edtYear1);
    row->addWidget(new QLabel(QStringLiteral("至"), panel));
    row->addWidget(edtYear2);
    row->addWidget(Button1);
    row->addSpacing(30);
    row->addWidget(lblSubject1);
    row->addStretch();
    return panel;
}

void TgzTotalByMonthFrm::PopupSubjects()
{
    // Opens at the mouse position, whichever control was clicked.
    PopupMenu1->popup(QCursor::pos());
}

void TgzTotalByMonthFrm::Total(void (TgzTotalByMonthSet::*total)(int, int), const QString& subject)
{
    try {
        const int first = edtYear1->AsInteger();
        const int last = edtYear2->AsInteger();
        const TWaitCursor wait;
        ProgressBar1->show();
        (FTotals.*total)(first, last);
        // Set only after the total succeeded, so after an error the label, and with it the print
        // title, keeps the previous subject.
        lblSubject1->setText(subject);
    } catch (const EConvertError& e) {
        ShowInfo(e.Message());
    } catch (const EDatabaseError& e) {
        ShowInfo(e.Message());
    }
    // Hidden after success and error alike.
    ProgressBar1->hide();
}

void TgzTotalByMonthFrm::TotalByDepartment()
{
    Total(&TgzTotalByMonthSet::TotalByDepartment, QStringLiteral("部门工资月统计表"));
}

void TgzTotalByMonthFrm::TotalByEmployee()
{
    Total(&TgzTotalByMonthSet::TotalByEmployee, QStringLiteral("职员工资月统计表"));
}

void TgzTotalByMonthFrm::TotalByAccount()
{
    Total(&TgzTotalByMonthSet::TotalByAccount, QStringLiteral("账套工资月统计表"));
}

void TgzTotalByMonthFrm::Print()
{
    // Titled by the label, which reads "请选择统计对象" until a total has run.
    TProjRep::ShowReports({&FTotals.DataSet()}, ReportGroup, lblSubject1->text(), this,
                          TProjRep::GridColumns(*DBGrid1));
}
