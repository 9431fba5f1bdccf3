#include "TrainListFrm.h"

TTrainListFrm::TTrainListFrm(QWidget* owner) : TEventListFrm(std::make_unique<TTrainList>(), owner)
{
    setObjectName(QStringLiteral("TrainListFrm"));
}
