#pragma once

#include "LookupValue.h"
#include "qxEdit.h"

#include <functional>

class QToolButton;

// Opens the picker of a kind, starting at value (its key or code); on a pick it fills value and
// answers true.
using TLookupPicker = std::function<bool(QWidget* parent, TLookupValue& value)>;

// The edit box of the windows. Given a kind it holds one picked record of that kind: it shows the
// record's text, keeps the record, and its "..." button opens the kind's picker. Such a box is
// read-only, since typed text would not match the record it keeps.
class TEdit : public TqxEdit
{
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

    // The pickers arrive with the windows that pick; each installs itself once.
    static void SetPicker(TLookupKind kind, TLookupPicker picker);

    TLookupKind Kind() const { return FKind; }
    // Also clears the record.
    void SetKind(TLookupKind kind);

    const TLookupValue& Value() const { return FValue; }
    // Null when nothing is picked.
    QVariant Key() const { return FValue.Key; }
    void SetValue(const TLookupValue& value);
    // A null key clears the box.
    void SetKeyAndName(const QVariant& key, const QString& name, const QString& code = QString());
    void Clear();
    // Opens the kind's picker; true when a record was picked.
    bool Pick();

    QToolButton* PickButton() const { return FPickButton; }

signals:
    void ValueChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePickButton();

    TLookupKind FKind = TLookupKind::None;
    TLookupValue FValue;
    QToolButton* FPickButton;
};
