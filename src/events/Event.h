#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

// One event as it travels between set, editor and caller: its key (0 or less while it is not
// stored), the employee, and every other value of its kind by field name (the employee's code and
// name among them, which are shown but never written to the event table).
struct REvent
{
    int Id = 0;
    int EmpId = 0;
    QVariantMap Values;

    QVariant Value(const QString& field) const { return Values.value(field); }
    QString Text(const QString& field) const { return Values.value(field).toString(); }
    void SetValue(const QString& field, const QVariant& value) { Values.insert(field, value); }
};

// The members of a kind's plain record (RPostmove, ...) by field name, so that the record and an
// REvent convert into each other. The key member (named after the kind's key column) and EmpId map
// to the event's own members.
template <class R> class TRecordMembers
{
public:
    using TMember = std::variant<int R::*, double R::*, QString R::*, QVariant R::*>;

    TRecordMembers(std::initializer_list<std::pair<QString, TMember>> members,
                   QString keyField = QStringLiteral("Id"))
        : FMembers(members), FKeyField(std::move(keyField))
    {
    }

    REvent ToEvent(const R& record) const
    {
        REvent event;
        for (const auto& [name, member] : FMembers)
            Write(event, name,
                  std::visit([&record](auto m) { return QVariant::fromValue(record.*m); }, member));
        return event;
    }

    R FromEvent(const REvent& event) const
    {
        R record;
        for (const auto& [name, member] : FMembers) {
            const QVariant value = Read(event, name);
            std::visit(
                [&record, &value](auto m) {
                    using T = std::remove_reference_t<decltype(record.*m)>;
                    if constexpr (std::is_same_v<T, QVariant>)
                        record.*m = value;
                    else
                        record.*m = value.value<T>();
                },
                member);
        }
        return record;
    }

private:
    bool IsId(const QString& name) const { return name == FKeyField; }
    static bool IsEmpId(const QString& name) { return name == QStringLiteral("EmpId"); }

    void Write(REvent& event, const QString& name, const QVariant& value) const
    {
        if (IsId(name))
            event.Id = value.toInt();
        else if (IsEmpId(name))
            event.EmpId = value.toInt();
        else
            event.SetValue(name, value);
    }
    QVariant Read(const REvent& event, const QString& name) const
    {
        if (IsId(name))
            return event.Id;
        if (IsEmpId(name))
            return event.EmpId;
        return event.Value(name);
    }

    QList<std::pair<QString, TMember>> FMembers;
    QString FKeyField;
};

// The members of a plain record: R::Members(), or a specialization for a record that a library
// below this one declares (REmpback).
template <class R> const TRecordMembers<R>& MembersOf()
{
    return R::Members();
}
