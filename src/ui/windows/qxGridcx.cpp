/*
 * Constructs the grid with the Gridcx kind and gives it its object name.
 */
#include "qxGridcx.h"

TqxGridcx::TqxGridcx(QWidget* parent) : TqxGrid(TKind::Gridcx, parent)
{
    setObjectName(QStringLiteral("qxGridcx"));
}
