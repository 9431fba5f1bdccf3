#pragma once

#include "Employee.h"
#include "EntityTable.h"
#include "RecordSet.h"

#include <QStringList>

// The scanned images of one employee (table empimages).
class TEmpimgSet : public TQuerySet
{
public:
    // A scanned page stays readable at this size on its longer side; larger pictures are scaled
    // down before they are stored.
    static constexpr int MaxSide = 2000;
    // A bitmap is kept as one up to this size; beyond it the picture is stored as JPEG instead.
    static constexpr int MaxBitmapBytes = 1024 * 1024;

    TEmpimgSet();

    // Opens the set for the employee.
    int OpenFor(int empId);
    // Every image of the employee in the order the rows come, with state -1. An image that
    // cannot be decoded comes with an empty picture and its Id in undecodable, so that the other
    // images still show.
    static REmpimgs LoadList(int empId, QList<int>* undecodable = nullptr);
    // The picture of a stored image by its extension (an empty one for a metafile); raises
    // EDatabaseError for an extension the program does not know.
    static QImage Decode(const QString& ext, const QByteArray& bytes);

    // Stores a new image under the next Id, which the record takes on success. An empty picture
    // is not stored.
    static bool Insert(REmpimg& image);
    // Stores the record's name and picture. An empty picture (one the program cannot draw) leaves
    // the stored picture as it is.
    static bool Update(REmpimg& image);
    static bool Delete(const REmpimg& image);
    // The bytes stored for the image's picture, scaled down to MaxSide, in the format the image's
    // Ext names; Ext changes to ".jpg" when the picture has to be stored as JPEG instead.
    static QByteArray Encode(REmpimg& image);

    // Reads a picture file into the image: its picture and the file's extension in lower case.
    // False for a file of a type the program cannot read or one that does not decode.
    static bool ReadFile(const QString& fileName, REmpimg& image);
    // The extensions, with their dots, of the image types the program can both keep and read.
    static QStringList ReadableExtensions();
    // The file filter of the picture pickers ("description|patterns|..."): all readable types
    // together first, then one entry per type.
    static QString FileFilter();

    static const TEntityTable& Table();

    TField* IdFld;
    TField* EmpIdFld;
    TField* ExtFld;
    TField* SubjectFld;
    TField* PhotoFld;
};
