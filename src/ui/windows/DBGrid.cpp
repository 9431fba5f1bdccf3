/*
 * Sets the grid's object name, row indicator and read-only mode.
 */
#include "DBGrid.h"

TDBGrid::TDBGrid(QWidget* parent) : TqxGridcx(parent)
{
    setObjectName(QStringLiteral("DBGrid"));
    SetIndicator(true);
    SetReadOnly(true);
}
