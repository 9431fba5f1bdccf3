#pragma once

#include "RecordSet.h"

#include <QImage>

// The photo of one employee (table photo), kept as a JPEG image.
class TPhotoSet : public TQuerySet
{
public:
    // A photo is shown at most a few hundred pixels high, so a phone picture is stored no larger
    // than this on its longer side.
    static constexpr int MaxSide = 600;

    TPhotoSet();

    int OpenFor(int empId);
    // The employee's photo, or an empty picture when he has none.
    static QImage Load(int empId);
    // Stores the picture, scaled down to MaxSide, as the employee's JPEG photo; true when exactly
    // one row changed. An empty picture removes the photo and reports success once it is gone.
    static bool Save(int empId, const QImage& picture);
    // The bytes Save stores for the picture.
    static QByteArray Encode(const QImage& picture);

    TField* EmpIdFld;
    TField* ExtFld;
    TField* PhotoFld;
};
