#pragma once

#include <QDate>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class TDatabase;

// What one run of the generator added.
struct TGeneratedCounts
{
    int Departments = 0;
    int Employees = 0;
    int Departures = 0;
    int OnProbation = 0;
};

// Fills a database with realistic employees for benchmarks, demonstrations and screenshots:
// Chinese names, identity card numbers whose birthday and check digit are right, a department
// tree three levels deep (made only when the department table is empty), hiring, probation and
// departure data. Everything goes in through multi-row inserts in one transaction, so that
// 100,000 employees take seconds.
class TEmployeeGenerator
{
public:
    explicit TEmployeeGenerator(TDatabase& db, quint32 seed = 20130312);

    // Adds count employees after the largest Id present. Dates count back from today.
    TGeneratedCounts Generate(int count);
    void SetToday(const QDate& today) { FToday = today; }

    // The eighteenth character of a mainland identity card number for its first seventeen digits.
    static QChar IdCardCheckDigit(const QString& first17);
    // Region code (6 digits), birthday and sequence (3 digits: odd for men, even for women).
    static QString IdCardNumber(const QString& region, const QDate& birthday, int sequence);
    static bool IsValidIdCard(const QString& number);

private:
    struct TDept
    {
        int Id;
        int Level;
    };
    class TBulkInsert;

    int EnsureDepartments();
    void LoadDepartments();
    int Between(int low, int high) { return int(FRandom.bounded(low, high + 1)); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    QString Pick(const QStringList& values) { return values[Between(0, int(values.size()) - 1)]; }
    QDate DayBetween(const QDate& from, const QDate& to);
    QString Digits(int count);
    QString PersonName(bool male);
    int PickDepartment();
    QString PickDuty();

    TDatabase& FDb;
    QRandomGenerator FRandom;
    QDate FToday;
    QList<TDept> FDepartments;
};
