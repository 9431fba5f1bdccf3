/*
 * A profile section for one employee's job transfers; querying opens the transfer list window
 * owned by the main form.
 */
#include "EmpPostmoveFra.h"

#include "PostmoveListFrm.h"

TEmpPostmoveFra::TEmpPostmoveFra(QWidget* parent) : TEmpEventFra(std::make_unique<TPostmoveList>(), parent)
{
    setObjectName(QStringLiteral("EmpPostmoveFra"));
}

void TEmpPostmoveFra::QueryRecords()
{
    auto* window = new TPostmoveListFrm(MainForm());
    window->StartUp();
}
