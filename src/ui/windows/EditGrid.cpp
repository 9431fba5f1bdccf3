/*
 * Sets the editing grid's indicator, editing and new-row focus flags, and gives TGzGrid's view a
 * plain box frame.
 */
#include "EditGrid.h"

TEditGrid::TEditGrid(QWidget* parent) : TqxGridcx(parent)
{
    setObjectName(QStringLiteral("EditGrid"));
    SetIndicator(true);
    SetEditing(true);
    SetFocusNewRows(true);
}

TGzGrid::TGzGrid(QWidget* parent) : TEditGrid(parent)
{
    setObjectName(QStringLiteral("GzGrid"));
    View()->setFrameShape(QFrame::Box);
    View()->setFrameShadow(QFrame::Plain);
}
