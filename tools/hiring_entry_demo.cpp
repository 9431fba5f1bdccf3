// Opens the hiring dialog ("入职") or, with "pay", the pay grade dialog ("修改") for one generated
// employee, as the profile does, for screenshots:
//   Xvfb :58 -screen 0 1366x768x24 & DISPLAY=:58 openbox &
//   DISPLAY=:58 hiring_entry_demo [pay] &
//   DISPLAY=:58 import -window root hiring.png
#include "DemoSession.h"
#include "EmpSaryEditFrm.h"
#include "EmpjoinEditFrm.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TDemoSession session(20);
    if (!session.Connected())
        return 1;

    const bool payGrade = argc > 1 && QString::fromLocal8Bit(argv[1]) == u"pay";
    if (payGrade)
        TEmpSaryEditFrm::ExecuteFor(1);
    else
        TEmpjoinEditFrm::ExecuteFor(1);
    return 0;
}
