#pragma once

#include "ReportTemplate.h"

#include <QScrollArea>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The designer's property panel: shows the first selected object and turns each edit into a change
// that the designer applies to every selected object.
class TDesignPropertyPanel : public QScrollArea
{
    Q_OBJECT

public:
    using TChange = std::function<void(TReportObject&)>;
    // property names the control edited: repeated edits of one control make one undo step.
    using TChangeHandler = std::function<void(int property, const TChange& change)>;

    explicit TDesignPropertyPanel(QWidget* parent = nullptr);

    void SetChangeHandler(TChangeHandler handler) { FOnChange = std::move(handler); }
    // The first of count selected objects; nullptr (and count 0) when none is selected.
    void ShowObject(const TReportObject* object, int count);

private:
    void Edit(int property, const TChange& change);
    template <class T> T* Named(T* control, const char* name);
    QCheckBox* AddFlag(QLayout* row, const char* name, const QString& caption, int property,
                       bool& (*field)(TReportObject&));
    QDoubleSpinBox* AddLength(const char* name, double minimum, double maximum);

    void BuildText(QFormLayout* form);
    void BuildFont(QFormLayout* form);
    void BuildAlignment(QFormLayout* form);
    void BuildFrame(QFormLayout* form);
    void BuildColours(QFormLayout* form);
    void BuildKinds(QFormLayout* form);
    void BuildGeometry(QFormLayout* form);
    void PickPicture();
    void PickColour(bool fill);
    void ShowFlags(const TReportObject& object);
    void EnableFor(TObjectKind kind);

    TChangeHandler FOnChange;
    TReportObject FShown;
    bool FLoading = false;
    QString FPictureDir;
    QList<QPair<QCheckBox*, bool& (*)(TReportObject&)>> FFlags;

    QWidget* FContent;
    QLabel* lblObject1 = nullptr;
    QPlainTextEdit* edtText1 = nullptr;
    QFontComboBox* cbxFontFamily1 = nullptr;
    QDoubleSpinBox* spnFontSize1 = nullptr;
    QComboBox* cbxHAlign1 = nullptr;
    QComboBox* cbxVAlign1 = nullptr;
    QDoubleSpinBox* spnFrameWidth1 = nullptr;
    QDoubleSpinBox* spnLineWidth1 = nullptr;
    QPushButton* btnFill1 = nullptr;
    QPushButton* btnNoFill1 = nullptr;
    QPushButton* btnTextColor1 = nullptr;
    QComboBox* cbxFormat1 = nullptr;
    QPushButton* btnPicture1 = nullptr;
    QComboBox* cbxBarcode1 = nullptr;
    QDoubleSpinBox* spnLeft1 = nullptr;
    QDoubleSpinBox* spnTop1 = nullptr;
    QDoubleSpinBox* spnWidth1 = nullptr;
    QDoubleSpinBox* spnHeight1 = nullptr;
};

// The Chinese name of an object kind.
QString ObjectKindName(TObjectKind kind);
// Asks for a picture file, starting in dir (which follows the choice). Its bytes; empty when the
// user cancels or, after telling him, when the file is no picture.
QByteArray PickPictureFile(QString& dir);
