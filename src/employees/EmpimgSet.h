#pragma once

#include "Employee.h"
#include "RecordSet.h"

// The scanned images of one employee (table empimages).
class TEmpimgSet : public TQuerySet
{
public:
    TEmpimgSet();

    // Opens the set for the employee.
    int OpenFor(int empId);
    // Every image of the employee in the order the rows come, decoded, with state -1.
    static REmpimgs LoadList(int empId);
    // The picture of a stored image by its extension (an empty one for a metafile); raises
    // EDatabaseError for an extension the program does not know.
    static QImage Decode(const QString& ext, const QByteArray& bytes);

    TField* IdFld;
    TField* EmpIdFld;
    TField* ExtFld;
    TField* SubjectFld;
    TField* PhotoFld;
};
