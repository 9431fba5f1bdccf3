/*
 * Assessment records: a column-to-member table, a condition set fetched by name from the kind, and
 * a record set whose static Save, Delete and LoadNeighbour each go through TTestKind. Unlike the
 * condition pointers, IdFld is taken from the record set's own data set.
 */
#include "TestSet.h"

const TRecordMembers<RTest>& RTest::Members()
{
    // Built once on first call; each name pairs a column with the RTest member it fills.
    static const TRecordMembers<RTest> members = {
        {QStringLiteral("Id"), &RTest::Id},
        {QStringLiteral("EmpId"), &RTest::EmpId},
        {QStringLiteral("EmpCode"), &RTest::EmpCode},
        {QStringLiteral("EmpName"), &RTest::EmpName},
        {QStringLiteral("TesType"), &RTest::TesType},
        {QStringLiteral("TesTerm"), &RTest::TesTerm},
        {QStringLiteral("Testday"), &RTest::Testday},
        {QStringLiteral("Tesmark"), &RTest::Tesmark},
        {QStringLiteral("Tesgrade"), &RTest::Tesgrade},
        {QStringLiteral("TesOpinion"), &RTest::TesOpinion},
        {QStringLiteral("Tesman"), &RTest::Tesman},
        {QStringLiteral("Tesnote"), &RTest::Tesnote},
    };
    return members;
}

TTestWhere::TTestWhere(std::shared_ptr<const TEventKind> kind) : TEventWhere(std::move(kind))
{
    EmpCodeFld = Condition(QStringLiteral("EmpCode"));
    EmpNameFld = Condition(QStringLiteral("EmpName"));
    TesTypeFld = Condition(QStringLiteral("TesType"));
    TesTermFld = Condition(QStringLiteral("TesTerm"));
    // The date pair and the mark pair each match the lower and upper bound conditions the kind
    // declares on one column.
    Testday1Fld = Condition(QStringLiteral("Testday1"));
    Testday2Fld = Condition(QStringLiteral("Testday2"));
    Tesmark1Fld = Condition(QStringLiteral("Tesmark1"));
    Tesmark2Fld = Condition(QStringLiteral("Tesmark2"));
    TesgradeFld = Condition(QStringLiteral("Tesgrade"));
    TesOpinionFld = Condition(QStringLiteral("TesOpinion"));
    TesmanFld = Condition(QStringLiteral("Tesman"));
    TesnoteFld = Condition(QStringLiteral("Tesnote"));
}

TTestSet::TTestSet() : TTestSet(std::make_shared<TTestKind>()) {}

TTestSet::TTestSet(std::shared_ptr<const TEventKind> kind)
    : TEventSetOf<RTest>(kind, std::make_unique<TTestWhere>(kind))
{
    // Looked up once by name, so callers can read or set the key without another lookup.
    IdFld = &DataSet().FieldByName(QStringLiteral("Id"));
}

bool TTestSet::Save(RTest& test)
{
    return SaveAs<TTestKind>(test);
}

bool TTestSet::Delete(int id)
{
    // A temporary kind is enough to delete by key.
    return TTestKind().Delete(id);
}

bool TTestSet::LoadNeighbour(int id, int direction, RTest& test)
{
    return LoadAs<TTestKind>(id, direction, test);
}
