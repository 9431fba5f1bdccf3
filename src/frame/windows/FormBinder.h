#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QGridLayout;
class QWidget;

enum class TFieldKind
{
    Text,      // QLineEdit
    Password,  // QLineEdit, masked
    Memo,      // QPlainTextEdit over a whole row
    Integer,   // QSpinBox
    Float,     // QDoubleSpinBox, two decimals
    Date,      // QDateEdit that can also be empty
    Check,     // QCheckBox carrying the label as its own text
    Combo,     // editable QComboBox; the value is the text
    List,      // fixed QComboBox; the value is the chosen text
    ListIndex, // fixed QComboBox; the value is the chosen position
    Custom     // a control of the caller's own (date picker, lookup box), see TCustomControl
};

// A control the binder does not know: the caller makes it and moves its values, which may be
// several fields of the record (a department box keeps the department's key and name).
struct TCustomControl
{
    using TGetter = std::function<QVariant(const QString& field)>;
    using TSetter = std::function<void(const QString& field, const QVariant& value)>;

    std::function<QWidget*(QWidget* parent)> Create;
    std::function<void(QWidget* control, const TGetter& get)> Load;
    std::function<void(const QWidget* control, const TSetter& set)> Store;
};

// One control of a form: {"姓名", "edtName1", TFieldKind::Text, "Name", 120}.
struct TFormField
{
    QString Label;
    QString Name; // objectName of the control
    TFieldKind Kind = TFieldKind::Text;
    QString Field;          // record field; empty leaves the control unbound
    int Width = 0;          // fixed width in pixels; 0 lets the control stretch
    QStringList Items = {}; // choices of the combo kinds
    // The stored column when it is not Field of the binder's table: "Column" or "table.Column".
    QString Column = {};
    TCustomControl Custom = {};
};

// Builds a form's controls from a list of fields and copies values between the controls and a record,
// a data set or a QVariantMap. Values follow the data layer's rules: null reads as empty, zero or
// false; an empty date is written as a null value. A text control whose column has a declared length
// takes no more characters than that column holds.
class TFormBinder
{
public:
    using TGetter = std::function<QVariant(const QString& field)>;
    using TSetter = std::function<void(const QString& field, const QVariant& value)>;

    // table names the columns of the fields; empty when the fields are no columns.
    explicit TFormBinder(QList<TFormField> fields, QString table = {});

    // Creates the controls as children of parent, laid out as label and control pairs, columns pairs
    // to a row. The caller installs the returned layout.
    QGridLayout* Build(QWidget* parent, int columns = 1);

    const QList<TFormField>& Fields() const { return FFields; }
    QWidget* Control(const QString& name) const;

    void Load(const TGetter& get);
    void Store(const TSetter& set) const;
    // Field names are matched without regard to case; a field missing from values is cleared.
    void Load(const QVariantMap& values);
    QVariantMap Values() const;
    void Clear();
    void SetReadOnly(bool readOnly);

private:
    int ColumnSize(const TFormField& field) const;

    QList<TFormField> FFields;
    QString FTable;
    QList<QWidget*> FControls;
};
