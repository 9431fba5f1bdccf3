/*
 * Constructs a TqxGrid of kind DBGrid under the object name "qxDBGrid".
 */
#include "qxDBGrid.h"

TqxDBGrid::TqxDBGrid(QWidget* parent) : TqxGrid(TKind::DBGrid, parent)
{
    setObjectName(QStringLiteral("qxDBGrid"));
}
