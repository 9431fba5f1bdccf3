#pragma once

#include "ADlgFrm.h"

#include <QImage>
#include <functional>

class QLabel;
class QScrollArea;
struct REmpimg;

// Decides on "确定" whether the dialog closes with OK: true when the picture was taken.
using TImageAccept = std::function<bool(const QImage& picture, const QString& ext)>;

// "图像": one picture at its natural size, to be loaded from a file, written to one or cleared.
class TImageDlgFrm : public TADlgFrm
{
    Q_OBJECT

public:
    explicit TImageDlgFrm(QWidget* owner = nullptr);

    QImage Picture() const { return FPicture; }
    // The lower-case extension, with its dot, of the file the picture came from.
    QString Ext() const { return FExt; }
    void SetPicture(const QImage& picture, const QString& ext);
    void SetAccept(TImageAccept accept) { FAccept = std::move(accept); }

    void accept() override;

    // Modal on the picture; "确定" calls accept (its result becomes the modal result; without one
    // OK). True when closed with OK; picture and ext then hold the dialog's picture and lower-case
    // extension.
    static bool Execute(QImage& picture, QString& ext, const TImageAccept& accept = {},
                        QWidget* owner = nullptr);

    // Asks for a picture file of a type the program reads and reads it into image (picture and
    // lower-case extension); a file that cannot be read is said. False when none was read.
    static bool ChooseFile(const QString& caption, REmpimg& image, QString* fileName = nullptr);

    // "载入    ", "输出" and "清除".
    void LoadFile();
    void SaveFile();
    void ClearPicture();

private:
    void FitToPicture();
    QSize AvailableSize() const;

    QScrollArea* FScroll;
    QLabel* FImage1;
    QImage FPicture;
    QString FExt;
    TImageAccept FAccept;
};
