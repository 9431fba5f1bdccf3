// Opens the certificate windows, or the main window with its reminder strip, over generated
// employees with certificates and contracts ending around today, for screenshots:
//   Xvfb :58 -screen 0 1280x900x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 certificate_demo [page] &
//   DISPLAY=:58 import -window root certificates.png
// page: "list" (证照库 with the state counts), "hint" (证照提醒), "new" (the editor on a new
// certificate) or "main" (the main window with the reminder strip).
#include "CertificateEditFrm.h"
#include "CertificateListFrm.h"
#include "ContractSet.h"
#include "DemoSession.h"
#include "EmployeeSet.h"
#include "EventWindows.h"
#include "Facade.h"
#include "MainFrm.h"

#include <QApplication>

namespace {

void AddCertificates()
{
    const QDate today = QDate::currentDate();
    const QList<QVariant> ends = {today.addDays(5),   today.addDays(-3), QVariant(),       today.addDays(12),
                                  today.addDays(200), QVariant(),        today.addDays(1), today.addDays(40)};
    const QStringList names = {QStringLiteral("驾驶证"), QStringLiteral("会计从业资格证"),
                               QStringLiteral("身份证"), QStringLiteral("护照")};
    for (int i = 0; i < ends.size(); ++i) {
        RCertificate c;
        c.EmpId = i + 1;
        c.CertName = names[i % names.size()];
        c.CertCode = QStringLiteral("ZJ%1").arg(20240100 + i);
        c.CertOrgan = i % 2 ? QStringLiteral("市公安局") : QStringLiteral("市人力资源和社会保障局");
        c.ValidateFrom = QDate(2020 + i % 4, 5, 1);
        c.ValidateTo = ends[i];
        TCertificateSet::Save(c);
    }
    RContract contract;
    contract.EmpId = 3;
    contract.ContractNo = QStringLiteral("HT2024-03");
    contract.ContractType = QStringLiteral("固定期限");
    contract.Validate = QDate(2024, 3, 1);
    contract.Invalidate = today.addDays(10);
    TContractSet::Save(contract);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(
        20, {{TContractKind::ReminderDaysSetting, 30}, {TCertificateKind::ReminderDaysSetting, 30}});
    if (!session.Connected())
        return 1;
    RegisterEventWindows();
    AddCertificates();

    const QString page = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
    if (page == u"main") {
        auto* facade = new Tmall(&app);
        auto* window = new TmainFrm(*facade);
        window->resize(1260, 860);
        window->show();
        window->RefreshHints();
    } else if (page == u"hint") {
        auto* window = new TCertificateHintFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
    } else if (page == u"new") {
        auto* editor = new TCertificateEditFrm(nullptr);
        REmployee employee;
        TEmployeeSet::LoadEmployee(2, employee);
        editor->NewRecord(employee);
        editor->show();
    } else {
        auto* window = new TCertificateListFrm(nullptr);
        window->move(20, 20);
        window->StartUp();
    }
    return app.exec();
}
