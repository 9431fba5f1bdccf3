#include "PreparedStatement.h"

#include "DatabaseMessages.h"

#include <QSqlError>

#include <algorithm>

TPreparedStatement::TPreparedStatement(const QString& sql)
    : FSql(sql), FNames(TSqlDialect::Placeholders(sql)), FQuery(Db().Handle())
{
    FQuery.setForwardOnly(true);
    if (!FQuery.prepare(Db().Translate(sql)))
        Fail();
}

void TPreparedStatement::Fail() const
{
    throw EDatabaseError(StatementFailureText(Db().Engine(), FQuery.lastError()) + QStringLiteral("\r\n") +
                         FSql);
}

void TPreparedStatement::Run(const TDBParameters& params)
{
    const TSqlDialect::Engine engine = Db().Engine();
    for (const TDBParameter& p : params) {
        const auto name = std::find_if(FNames.cbegin(), FNames.cend(), [&](const QString& candidate) {
            return candidate.compare(p.Name, Qt::CaseInsensitive) == 0;
        });
        if (name == FNames.cend())
            throw EDatabaseError(QStringLiteral("参数 %1 不在语句中.\r\n").arg(p.Name) + FSql);
        FQuery.bindValue(u':' + *name, ToEngineValue(p.Value, engine));
    }
    if (!FQuery.exec())
        Fail();
}

int TPreparedStatement::Execute(const TDBParameters& params)
{
    Run(params);
    return FQuery.numRowsAffected();
}

QSqlQuery& TPreparedStatement::Select(const TDBParameters& params)
{
    Run(params);
    return FQuery;
}
