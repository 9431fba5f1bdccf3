/*
 * Interview list window built on a TZpapplyList.
 */
#include "ApplyListFrm.h"

TApplyListFrm::TApplyListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TZpapplyList>(), owner)
{
    setObjectName(QStringLiteral("ApplyListFrm"));
}
