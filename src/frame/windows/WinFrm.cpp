/*
 * Builds a feature window that is top-level, modeless, freed on close and 638×437.
 */
#include "WinFrm.h"

TWinFrm::TWinFrm(QWidget* owner) : TaFrm(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(638, 437);
}
