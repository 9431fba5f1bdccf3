#pragma once

#include <QColor>
#include <QDateTime>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>

enum class TEditType
{
    Text = 0,
    Decimal = 1,
    Integer = 2
};

// The program's edit box: coloured while it has the focus, Enter moves on like Tab, optional digit-only
// typing, and the text read and written as a number or a date. Reading text that holds no valid value
// raises EConvertError with the message the user is shown.
class TqxEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TqxEdit(QWidget* parent = nullptr);

    QColor ColorOnEnter() const { return FColorOnEnter; }
    void SetColorOnEnter(const QColor& color) { FColorOnEnter = color; }
    QColor ColorOnReadOnly() const { return FColorOnReadOnly; }
    void SetColorOnReadOnly(const QColor& color) { FColorOnReadOnly = color; }
    // Enter moves the focus to the next control and Shift+Enter to the previous one.
    bool TabOnEnter() const { return FTabOnEnter; }
    void SetTabOnEnter(bool on) { FTabOnEnter = on; }
    TEditType EditType() const { return FEditType; }
    void SetEditType(TEditType type) { FEditType = type; }

    // Empty text reads as 0; writing 0 empties the box.
    double AsDouble() const;
    void SetAsDouble(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    // Empty text reads as null; writing null empties the box.
    QVariant AsDate() const;
    void SetAsDate(const QVariant& value);
    QVariant AsDateTime() const;
    void SetAsDateTime(const QVariant& value);
    // A float, an integer or the text, by the edit type; empty text reads as null.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool AcceptsTyped(QChar typed) const;
    QDateTime ReadMoment() const;

    QColor FColorOnEnter{0, 255, 255};
    QColor FColorOnReadOnly{255, 255, 0};
    bool FTabOnEnter = true;
    TEditType FEditType = TEditType::Text;
    bool FColoured = false;
    bool FHadOwnPalette = false;
    QPalette FLeavePalette;
};
