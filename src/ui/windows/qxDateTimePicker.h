#pragma once

#include <QDateTimeEdit>
#include <QVariant>

class QCheckBox;

// A date box that can also mean "no date": with its check box shown, an unticked box reads as null.
// It starts unticked at today, in the program's date format, aqua while it has the focus.
class TqxDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit TqxDateTimePicker(QWidget* parent = nullptr);

    bool ShowCheckbox() const;
    void SetShowCheckbox(bool show);
    bool Checked() const;
    void SetChecked(bool checked);

    // Null when the check box is shown and unticked. Writing null sets today and unticks the box;
    // writing a value leaves the tick as it is.
    QVariant AsDate() const;
    void SetAsDate(const QVariant& value);
    QVariant AsTime() const;
    void SetAsTime(const QVariant& value);
    QVariant AsDateTime() const;
    void SetAsDateTime(const QVariant& value);

signals:
    void CheckedChanged(bool checked);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool IsNull() const;
    void SetToday();
    void SetQuietly(const QDateTime& moment);
    void PlaceCheckbox();
    void ShowBackground(const QColor& color);
    void ShowTick();

    QCheckBox* FCheckbox;
    bool FWriting = false;
};
