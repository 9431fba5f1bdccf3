/*
 * Maps leave rows to RVacation, binds the leave search conditions to named pointers, and caches
 * the data set fields the leave list uses. The static Save, Delete and LoadNeighbour each go
 * through a fresh TVacationKind, so they need no open set.
 */
#include "VacationSet.h"

const TRecordMembers<RVacation>& RVacation::Members()
{
    // Built once on the first call; the names are those of the kind's fields, including the
    // computed Vadays and the joined EmpCode and EmpName.
    static const TRecordMembers<RVacation> members = {
        {QStringLiteral("Id"), &RVacation::Id},
        {QStringLiteral("EmpId"), &RVacation::EmpId},
        {QStringLiteral("EmpCode"), &RVacation::EmpCode},
        {QStringLiteral("EmpName"), &RVacation::EmpName},
        {QStringLiteral("Appdate"), &RVacation::Appdate},
        {QStringLiteral("Typ"), &RVacation::Typ},
        {QStringLiteral("Bgndate"), &RVacation::Bgndate},
        {QStringLiteral("Endate"), &RVacation::Endate},
        {QStringLiteral("Vadays"), &RVacation::Vadays},
        {QStringLiteral("Sanctionman"), &RVacation::Sanctionman},
        {QStringLiteral("Remarks"), &RVacation::Remarks},
        {QStringLiteral("Termdate"), &RVacation::Termdate},
    };
    return members;
}

TVacationWhere::TVacationWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    EmpCodeFld = Condition(QStringLiteral("EmpCode"));
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    TypFld = Condition(QStringLiteral("Typ"));
    Bgndate1Fld = Condition(QStringLiteral("Bgndate1"));
    Bgndate2Fld = Condition(QStringLiteral("Bgndate2"));
    Endate1Fld = Condition(QStringLiteral("Endate1"));
    Endate2Fld = Condition(QStringLiteral("Endate2"));
    SanctionmanFld = Condition(QStringLiteral("Sanctionman"));
    RemarksFld = Condition(QStringLiteral("Remarks"));
}

TVacationSet::TVacationSet() : TVacationSet(std::make_shared<TVacationKind>()) {}

TVacationSet::TVacationSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RVacation>(kind, std::make_unique<TVacationWhere>(kind))
{
    // FieldByName returns a reference, so each pointer is the address of the data set's own field;
    // the names are fields the kind declares.
    const auto field = [this](const char* name) { return &DataSet().FieldByName(QLatin1String(name)); };
    IdFld = field("Id");
    TypFld = field("Typ");
    BgndateFld = field("Bgndate");
    EndateFld = field("Endate");
    VadaysFld = field("Vadays");
    SanctionmanFld = field("Sanctionman");
    RemarksFld = field("Remarks");
}

bool TVacationSet::Save(RVacation& leave)
{
    return SaveAs<TVacationKind>(leave);
}

bool TVacationSet::Delete(int id)
{
    // Removes one leave by its own Id, not by employee.
    return TVacationKind().Delete(id);
}

bool TVacationSet::LoadNeighbour(int id, int direction, RVacation& leave)
{
    return LoadAs<TVacationKind>(id, direction, leave);
}
