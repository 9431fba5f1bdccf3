#pragma once

#include "ConditionBuilder.h"
#include "DataSet.h"
#include "Event.h"
#include "LookupValue.h"

#include <QList>
#include <QStringList>
#include <functional>

class TEventWhere;
class TRecordSet;
struct TEntityTable;

// One field of a kind's record set, in display order.
struct TEventField
{
    QString Name; // the column of the select's result
    TFieldType Type = TFieldType::WideText;
    int Width = 0; // display width in characters (also the text size); 0 lets the grid decide
    QString Label = {};
    bool Visible = true;
    bool Stored = true;      // a column of the event table; the employee's code and name are not
    bool Calculated = false; // filled by the kind's CalculateFields, never read from a statement
};

// One condition, in the order its fragment goes into the statement.
struct TEventCondition
{
    TConditionKind Kind;
    QString Name;        // the condition field
    QStringList Columns; // what it tests
    QString Label = {};
};

// A field the editor does not save without, and the message that says so.
struct TRequiredField
{
    QString Field;
    QString Message;
};

// What the editor's edit page shows for a field; the view page shows every field read-only.
enum class TEditorControl
{
    ReadOnly,   // the employee's code and name, values taken over from the employee
    Text,       // a text box
    Combo,      // free text with the items of a pick list or the stored values
    Date,       // a date picker; a new record starts at today
    DateOrNull, // a date picker with a check box: unticked means no date; a new record has none
    Department, // the department's name with "..." opening the department picker
    Lookup,     // the name of a record of the Lookup kind with "..." opening its picker
    Memo,
    Number, // a number with two decimals, rounded to the nearest
    Picture // a picture kept as its stored JPEG bytes; clicking it or "..." opens "图像"
};

struct TEditorField
{
    QString Label;
    // The edit page's control; the view page's is named "txt" in place of its three-letter prefix.
    QString Name;
    TEditorControl Control;
    QString Field;                          // a department's key
    QString NameField = {};                 // a department's name
    int PickList = -1;                      // a combo box's items: a pick list ...
    QString DistinctColumn = {};            // ... or the values stored in this column of the event table
    QString PickListLabel = {};             // ... or the pick list of this label
    TLookupKind Lookup = TLookupKind::None; // what a lookup box picks
};

// A control of the list window's search panel.
enum class TSearchControl
{
    Text,
    Combo, // free text with the items of a pick list, of the stored values or of Items
    List,  // a fixed drop-down of Items, nothing chosen after "重置"
    Date,  // a date picker with a check box: unticked sets no condition
    Number // a whole number; empty sets no condition
};

struct TSearchField
{
    QString Label;
    QString Name; // objectName
    TSearchControl Control;
    QString Condition; // the condition field it fills
    int Row = 0;       // 0 is the panel's first row, which "更多条件" leaves visible
    int PickList = -1;
    QString DistinctColumn = {};
    QStringList Items = {};
    QString PickListLabel = {};
};

// A link of the list window's "快捷标签:" panel: shows how many events its conditions find, and
// lists them when clicked.
struct TEventLink
{
    QString Name;   // objectName
    QString Format; // "本月调职(%1)"
    std::function<void(TEventWhere& where)> Apply;
};

// Everything the event framework needs to know about one kind of event: its table, fields,
// conditions, rights, windows and texts, and the kind's own rules as overrides. A kind is
// declared in its constructor, which reads the custom captions of the moment.
class TEventKind
{
public:
    static constexpr int NoRight = -1;

    TEventKind() = default;
    virtual ~TEventKind() = default;
    TEventKind(const TEventKind&) = delete;
    TEventKind& operator=(const TEventKind&) = delete;

    // The configurable captions of the employee code and of the duty (settings 125 and 126).
    static QString CodeCaption();
    static QString DutyCaption();

    QString Table;
    QString KeyColumn = QStringLiteral("Id");
    // The event table's column of the employee.
    QString EmpIdColumn = QStringLiteral("EmpId");
    QString Alias;
    // The list's select with %s for the where clause, and a top-1 select whose %s takes the key
    // condition; StandardSelects makes both.
    QString SelectTemplate;
    QString NeighbourTemplate;
    QList<TEventField> Fields;
    QList<TEventCondition> Conditions;
    // Further condition fields that only the kind's AppendConditions reads.
    QList<TEventField> OwnConditions;

    int AddRight = NoRight;
    int SaveRight = NoRight;
    int DeleteRight = NoRight;
    int ListLayoutId = 0;
    int FrameLayoutId = 0;
    int ListReportGroup = 0;
    int RecordReportGroup = 0;
    QString ListCaption;
    QString EditorCaption;

    QList<TEditorField> EditorFields;
    QList<TRequiredField> Required;
    QList<TSearchField> SearchFields;
    QList<TEventLink> Links;

    QString SaveFailedText = QStringLiteral("保存失败, 记录不存在或被删除");
    // The editor's delete action: its caption, the question as shown (%1 stands for the employee's
    // name) and what a failure says.
    QString DeleteCaption = QStringLiteral("删除");
    QString DeleteConfirmText = QStringLiteral("\r\n确定要撤消该记录吗?\t");
    QString DeleteFailedText = QStringLiteral("没有成功撤消该记录");
    // The list's delete question (%1 the employee's name); empty asks the framework's own.
    QString ListDeleteConfirmText;
    // After a delete the editor shows the neighbour in the first of these directions (1 the next,
    // -1 the previous) that has one; it closes when none has.
    QList<int> DeleteMovesTo;

    // Class operations. Save inserts under a new key when the event has none (the event then
    // receives it) and updates otherwise, together with the kind's own writes in one transaction;
    // an event without an existing employee is refused with an EDatabaseError. True when the row
    // was written.
    virtual bool Save(REvent& event) const;
    // True when exactly one row was deleted.
    virtual bool Delete(int key) const;
    // Direction 0 the event itself, 1 the next by key, any other value the previous; only events
    // of employees with a hiring record are found. True when one was found.
    virtual bool LoadNeighbour(int key, int direction, REvent& event) const;
    // Fragments of the kind's own after those of the declared conditions.
    virtual void AppendConditions(const TEventWhere& where, TConditionBuilder& builder) const;
    // Fills the calculated fields of the current row.
    virtual void CalculateFields(TDataSet& rows) const;

    const TEventField* FindField(const QString& name) const;
    // Declares the fields on a set.
    void DeclareFields(TRecordSet& set) const;
    // The event of the current row, and the event written into the current row (edit or insert
    // state).
    REvent ReadRow(const TDataSet& rows) const;
    void WriteRow(const REvent& event, TDataSet& rows) const;
    // The distinct values stored in a column, for combo boxes.
    QStringList StoredValues(const QString& column) const;

protected:
    // Save of a kind keyed by its employee, who has one such event at most: updates his event,
    // else inserts it; the event then carries him as its key. Refused with an EDatabaseError when
    // he does not exist.
    bool SaveByEmployee(REvent& event) const;

    // Selects joining the employee and his hiring record: outer joins for the list, inner ones
    // (events of employees without a hiring record are never fetched) for the neighbours; the
    // list in the order of the keys.
    void StandardSelects(const QString& extraColumns = QString());

    // The kind's own writes in the saving transaction: Prepare runs before the event's row is
    // written and hands its result to Complete, which runs after. False or an exception undoes the
    // whole save.
    virtual QVariant PrepareWrite(const REvent& event) const;
    virtual bool CompleteWrite(const REvent& event, const QVariant& prepared) const;
    // When set, a row write that changes no row raises this text instead of answering false.
    QString RowNotWrittenText;

    // The table's statements and the values of the event's stored columns but the key.
    TEntityTable Entity() const;
    TDBParameters Parameters(const REvent& event) const;
};
