#pragma once

#include "ReportTemplate.h"

#include <QImage>
#include <QString>

// The bar code for the text as a black and white picture (one bit per pixel), with the human-readable
// line under linear codes. A null image, with the reason in Chinese in error, when the text cannot be
// encoded in that kind (an EAN-13 needs 12 digits, or 13 with the right check digit).
QImage BarcodeImage(TBarcodeKind kind, const QString& text, QString& error);
