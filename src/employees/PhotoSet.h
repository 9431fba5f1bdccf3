#pragma once

#include "RecordSet.h"

#include <QImage>

// The photo of one employee (table photo), kept as a JPEG image.
class TPhotoSet : public TQuerySet
{
public:
    TPhotoSet();

    // The employee's photo, or an empty picture when he has none.
    static QImage Load(int empId);

    TField* EmpIdFld;
    TField* ExtFld;
    TField* PhotoFld;
};
