/*
 * Keeps a cached record set of every operator except sa, changes table operator through explicit
 * statements, and repeats each change in the cache. The constructor declares the fields and loads
 * at once. AddOperator, UpdateOperator and DeleteOperator run their SQL first and touch the cache
 * only when exactly one row changed; add and update use MirrorRow. Passwords given to these
 * methods are stored as hashes from PasswordHash::Make.
 */
#include "OperatorSet.h"

#include "PasswordHash.h"

TOperatorSet::TOperatorSet()
{
    UserIdField =
        AddField(TFieldType::WideText, QStringLiteral("LoginId"), 30, true, QStringLiteral("登陆名"));
    PasswdField =
        AddField(TFieldType::WideText, QStringLiteral("Password"), 200, false, QStringLiteral("密码"));
    NameField = AddField(TFieldType::WideText, QStringLiteral("Name"), 50, true, QStringLiteral("姓名"));
    ContactField =
        AddField(TFieldType::WideText, QStringLiteral("Contact"), 100, true, QStringLiteral("联系方式"));
    NoteField = AddField(TFieldType::WideText, QStringLiteral("Note"), 250, true, QStringLiteral("备注"));
    RightsField = AddField(TFieldType::Memo, QStringLiteral("Rights"), 0, false, QStringLiteral("权限"));
    Load();
}

void TOperatorSet::Load()
{
    // sa is left out here, so LoginIds and the cache never show it; LoginIdExists asks the table
    // instead.
    Open(QStringLiteral("select * from [operator] where LoginId<>'sa' order by LoginId"));
}

QStringList TOperatorSet::LoginIds()
{
    QStringList ids;
    // An inactive set gives an empty list instead of reading rows.
    for (int row = 0; DataSet().Active() && row < DataSet().RecordCount(); ++row)
        ids << DataSet().TextAt(UserIdField->Index(), row);
    return ids;
}

bool TOperatorSet::LoginIdExists(const QString& loginId)
{
    return Db().ScalarValue(QStringLiteral("select count(*) from [operator] where LoginId=:LoginId"),
                            {DBParam(QStringLiteral("LoginId"), loginId)})
               .toInt() > 0;
}

// Callers must first put the set into Append or Edit mode, because this only assigns the fields
// and posts.
void TOperatorSet::MirrorRow(const QString& loginId, const QString& password, const QString& rights,
                             const QString& note, const QString& contact, const QString& name)
{
    UserIdField->SetAsString(loginId);
    PasswdField->SetAsString(password);
    NameField->SetAsString(name);
    ContactField->SetAsString(contact);
    NoteField->SetAsString(note);
    RightsField->SetAsString(rights);
    DataSet().Post();
}

bool TOperatorSet::AddOperator(const QString& loginId, const QString& password, const QString& rights,
                               const QString& note, const QString& contact, const QString& name)
{
    const QString hashed = PasswordHash::Make(password);
    const int added = Db().ExecSql(
        QStringLiteral("insert into [operator](LoginId,[Password],Name,Contact,[Note],Rights)"
                       "values(:LoginId,:Password,:Name,:Contact,:Note,:Rights)"),
        {DBParam(QStringLiteral("LoginId"), loginId), DBParam(QStringLiteral("Password"), hashed),
         DBParam(QStringLiteral("Name"), name), DBParam(QStringLiteral("Contact"), contact),
         DBParam(QStringLiteral("Note"), note), DBParam(QStringLiteral("Rights"), rights)});
    if (added != 1)
        return false;
    // The cache gets the hash, not the typed password, so it matches the table.
    if (DataSet().Active()) {
        DataSet().Append();
        MirrorRow(loginId, hashed, rights, note, contact, name);
    }
    return true;
}

bool TOperatorSet::UpdateOperator(const QString& loginId, const QString& password, const QString& rights,
                                  const QString& note, const QString& contact, const QString& name)
{
    TDBParameters params = {DBParam(QStringLiteral("Name"), name),
                            DBParam(QStringLiteral("Contact"), contact),
                            DBParam(QStringLiteral("Note"), note), DBParam(QStringLiteral("Rights"), rights),
                            DBParam(QStringLiteral("LoginId"), loginId)};
    QString sql =
        QStringLiteral("update [operator] set Name=:Name,Contact=:Contact,[Note]=:Note,Rights=:Rights "
                       "where LoginId=:LoginId");
    QString stored;
    // An empty password keeps the statement without the Password column, so the stored hash stays
    // as it is.
    if (!password.isEmpty()) {
        stored = PasswordHash::Make(password);
        params << DBParam(QStringLiteral("Password"), stored);
        sql = QStringLiteral(
            "update [operator] set [Password]=:Password,Name=:Name,Contact=:Contact,[Note]=:Note,"
            "Rights=:Rights where LoginId=:LoginId");
    }
    if (Db().ExecSql(sql, params) != 1)
        return false;
    if (DataSet().Active() && DataSet().Locate(QStringLiteral("LoginId"), loginId)) {
        DataSet().Edit();
        // The argument is read before MirrorRow overwrites anything, so PasswdField still holds
        // the cached row's hash, which is kept when no new password was given.
        MirrorRow(loginId, stored.isEmpty() ? PasswdField->AsString() : stored, rights, note, contact, name);
    }
    return true;
}

bool TOperatorSet::DeleteOperator(const QString& loginId)
{
    const TDBParameters params = {DBParam(QStringLiteral("LoginId"), loginId)};
    int deleted = 0;
    // The dependent rows go first, and all three deletes share one transaction, so a missing
    // operator row also undoes the other two deletes.
    Db().BeginTrans();
    try {
        // A later operator with the same login id must not inherit these payroll rights.
        Db().ExecSql(QStringLiteral("delete from gz_operatordepts where LoginId=:LoginId"), params);
        Db().ExecSql(QStringLiteral("delete from gz_operatorights where LoginId=:LoginId"), params);
        deleted = Db().ExecSql(QStringLiteral("delete from [operator] where LoginId=:LoginId"), params);
        // If zero or several operator rows were deleted, the whole transaction is undone and the
        // method returns false.
        if (deleted == 1)
            Db().CommitTrans();
        else
            Db().RollbackTrans();
    } catch (...) {
        Db().RollbackTrans();
        // A statement that raises also rolls back before the error reaches the caller.
        throw;
    }
    if (deleted != 1)
        return false;
    // The cached row is removed only when it is found; a row missing from the cache does not
    // change the result.
    if (DataSet().Active() && DataSet().Locate(QStringLiteral("LoginId"), loginId))
        DataSet().Delete();
    return true;
}
