#pragma once

#include <QStringList>

// The fixed choices of the employee's fields that have no pick list. The profile stores them as
// spelt here and the search compares with them, so both take them from here.
namespace EmployeeChoices {

inline const QStringList Milivice = {QStringLiteral("未服兵役"), QStringLiteral("现役"),
                                     QStringLiteral("退役")};
inline const QStringList Religion = {
    QStringLiteral("犹太教"), QStringLiteral("基督教"), QStringLiteral("天主教 "),  QStringLiteral("东正教"),
    QStringLiteral("摩门教"), QStringLiteral("佛教"),   QStringLiteral("伊斯兰教"), QStringLiteral("印度教"),
    QStringLiteral("儒教"),   QStringLiteral("道教")};
inline const QStringList Bloodtype = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB"),
                                      QStringLiteral("O")};

} // namespace EmployeeChoices
