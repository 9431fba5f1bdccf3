/*
 * A profile section for one employee's assessments; querying opens the assessment list window over
 * the main form.
 */
#include "EmpTestFra.h"

#include "TestListFrm.h"

TEmpTestFra::TEmpTestFra(QWidget* parent) : TEmpEventFra(std::make_unique<TTestList>(), parent)
{
    setObjectName(QStringLiteral("EmpTestFra"));
}

void TEmpTestFra::QueryRecords()
{
    auto* window = new TTestListFrm(MainForm());
    window->StartUp();
}
