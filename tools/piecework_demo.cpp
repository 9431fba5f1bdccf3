// Opens the piece-work windows over generated employees, products and a month of entries, for
// screenshots:
//   Xvfb :72 -screen 0 1400x900x24 & DISPLAY=:72 openbox &
//   DISPLAY=:72 piecework_demo [page] &
//   DISPLAY=:72 import -window root piecework.png
// page: "month" (计件工资 of the month), "entry" (the month with a day's entry window open),
// "report" (the month's print chooser; Enter opens the preview), "list" (计件明细表 queried),
// "product" (产品 with the product dialog open).
#include "DemoSession.h"
#include "EmpPickFrm.h"
#include "FactureListFrm.h"
#include "GongxuPicker.h"
#include "JijianSet.h"
#include "WidgetPrompter.h"
#include "gzJJDailyFrm.h"
#include "gzJJEditFrm.h"
#include "gzJJListFrm.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QDate DemoMonth(2024, 3, 1);

struct TDemoStep
{
    const char* Code;
    const char* Name;
    double Price;
};

RFacture AddProduct(const QString& name, const QString& partNo, const QList<TDemoStep>& steps)
{
    RFacture product;
    product.ProductName = name;
    product.PartNo = partNo;
    for (const TDemoStep& step : steps) {
        RGongxu added;
        added.Code = QString::fromUtf8(step.Code);
        added.Name = QString::fromUtf8(step.Name);
        added.Price = step.Price;
        product.Gongxus << added;
    }
    TFactureSet::SaveProduct(product);
    return product;
}

// A month of entries: each of the first employees works most days on a few steps.
void AddEntries(const RGongxus& steps)
{
    QSqlQuery employees = Db().Query(QStringLiteral("select Id from employee order by Id"));
    QRandomGenerator random(41);
    Db().BeginTrans();
    for (int count = 0; employees.next() && count < 18; ++count) {
        for (int day = 1; day <= DemoMonth.daysInMonth(); ++day) {
            if (QDate(DemoMonth.year(), DemoMonth.month(), day).dayOfWeek() == Qt::Sunday ||
                random.bounded(5) == 0)
                continue;
            const RGongxu& step = steps[random.bounded(int(steps.size()))];
            RJijian entry;
            entry.BizDate = QDate(DemoMonth.year(), DemoMonth.month(), day);
            entry.EmpId = employees.value(0).toInt();
            entry.GongxuId = step.Id;
            entry.BizQty = 20 + random.bounded(60);
            entry.Price = step.Price;
            TJijianSet::SaveEntry(entry);
        }
    }
    Db().CommitTrans();
}

void AddPieceWork()
{
    const RFacture shirt = AddProduct(QStringLiteral("男式衬衫"), QStringLiteral("CS-175"),
                                      {{"CS01", "裁剪", 0.45},
                                       {"CS02", "缝领", 0.80},
                                       {"CS03", "上袖", 0.65},
                                       {"CS04", "锁眼钉扣", 0.30},
                                       {"CS05", "整烫", 0.25}});
    const RFacture trousers =
        AddProduct(QStringLiteral("休闲长裤"), QStringLiteral("KZ-32"),
                   {{"KZ01", "裁剪", 0.50}, {"KZ02", "拼缝", 1.10}, {"KZ03", "锁边", 0.35}});
    AddEntries(shirt.Gongxus + trousers.Gongxus);
}

TgzJJDailyFrm* OpenMonth()
{
    auto* window = new TgzJJDailyFrm(nullptr);
    window->move(20, 20);
    window->resize(1300, 640);
    window->SetMonth(DemoMonth.year(), DemoMonth.month());
    window->show();
    return window;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(40);
    if (!session.Connected())
        return 1;
    RegisterEmployeePicker();
    RegisterPieceWorkPickers();
    AddPieceWork();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("month");
    if (page == u"month") {
        OpenMonth();
    } else if (page == u"entry") {
        TgzJJDailyFrm* window = OpenMonth();
        window->Daily().DataSet().SetRecNo(3);
        QTimer::singleShot(300, window, [window] { window->OpenDay(12); });
    } else if (page == u"report") {
        TgzJJDailyFrm* window = OpenMonth();
        QTimer::singleShot(300, window, [window] { window->PrintAction1Execute(); });
    } else if (page == u"list") {
        auto* window = new TgzJJListFrm(nullptr);
        window->show();
        window->btnQuery1Click();
    } else {
        auto* window = new TFactureListFrm;
        window->move(20, 20);
        window->show();
        QTimer::singleShot(300, window, [window] { window->EditProduct(); });
    }
    return app.exec();
}
