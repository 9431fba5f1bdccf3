/*
 * Caches table keyvalue in a record set and reads or writes settings by integer key. Every getter
 * and setter first calls Ensure, which loads the cache when it is closed, moves to the key's row
 * and creates that row when it is missing. Reads then come from the current cached row through the
 * field pointers set up in the constructor. Writes go to the database first and then to the cached
 * row.
 */
#include "KeyValue2.h"

TKeyValue2& KeyValues()
{
    static TKeyValue2 settings;
    return settings;
}

TKeyValue2::TKeyValue2()
{
    KeyIdFld = AddField(TFieldType::Integer, QStringLiteral("KeyId"));
    VintFld = AddField(TFieldType::Integer, QStringLiteral("Vint"));
    VstrFld = AddField(TFieldType::Memo, QStringLiteral("Vstr"));
    VfloatFld = AddField(TFieldType::Float, QStringLiteral("Vfloat"));
    VboolFld = AddField(TFieldType::Boolean, QStringLiteral("Vbool"));
}

void TKeyValue2::Load()
{
    Open(QStringLiteral("select * from keyvalue"));
}

bool TKeyValue2::LocateKey(int keyId)
{
    if (!DataSet().Active())
        Load();
    // If Load leaves the set inactive, the key counts as missing and Locate is not called on a
    // closed set.
    return DataSet().Active() && DataSet().Locate(QStringLiteral("KeyId"), keyId);
}

void TKeyValue2::Ensure(int keyId)
{
    if (LocateKey(keyId))
        return;
    // Another workstation may create the same row at the same moment: its duplicate key means the
    // row exists, and the reload below finds it.
    try {
        Db().Execute(QStringLiteral("insert into keyvalue(KeyId) values (:KeyId)"),
                     {DBParam(QStringLiteral("KeyId"), keyId)});
    } catch (const EDatabaseError&) {
        // Closing makes LocateKey reload, so a row inserted by another workstation becomes
        // visible.
        DataSet().Close();
        if (LocateKey(keyId))
            return;
        throw;
    }
    DataSet().Close();
    if (!LocateKey(keyId))
        throw EDatabaseError(QStringLiteral("无法建立设置 %1.").arg(keyId));
}

bool TKeyValue2::GetBool(int keyId)
{
    Ensure(keyId);
    return VboolFld->AsBoolean();
}

int TKeyValue2::GetInt(int keyId)
{
    Ensure(keyId);
    return VintFld->AsInteger();
}

QString TKeyValue2::GetStr(int keyId)
{
    Ensure(keyId);
    return VstrFld->AsString();
}

bool TKeyValue2::SetBool(int keyId, bool value)
{
    // Each setter passes all four values: the unused text is empty, the unused number is 0, and
    // the flag is true for SetInt and SetStr.
    return Write(keyId, QString(), 0, value);
}

bool TKeyValue2::SetInt(int keyId, int value)
{
    return Write(keyId, QString(), value, true);
}

bool TKeyValue2::SetStr(int keyId, const QString& value)
{
    return Write(keyId, value, 0, true);
}

bool TKeyValue2::Write(int keyId, const QString& text, int number, bool flag)
{
    Ensure(keyId);
    const TDBParameters params = {
        DBParam(QStringLiteral("Vstr"), text), DBParam(QStringLiteral("Vint"), number),
        DBParam(QStringLiteral("Vfloat"), 0.0), DBParam(QStringLiteral("Vbool"), flag),
        DBParam(QStringLiteral("KeyId"), keyId)};
    int changed = Db().ExecSql(
        QStringLiteral(
            "update keyvalue set Vstr=:Vstr, Vint=:Vint, Vfloat=:Vfloat, Vbool=:Vbool where KeyId=:KeyId"),
        params);
    // Ensure already created the row, so the insert runs only when the update changed no row or
    // several.
    if (changed != 1)
        changed = Db().ExecSql(QStringLiteral("insert into keyvalue(Vstr, Vint, Vfloat, Vbool, KeyId)"
                                              "values(:Vstr, :Vint, :Vfloat, :Vbool, :KeyId)"),
                               params);
    if (changed != 1)
        return false;
    if (LocateKey(keyId)) {
        DataSet().Edit();
        VstrFld->SetAsString(text);
        VintFld->SetAsInteger(number);
        // Vfloat is 0 both here and in the statement, so the cache matches the stored row.
        VfloatFld->SetAsFloat(0);
        VboolFld->SetAsBoolean(flag);
        DataSet().Post();
    }
    return true;
}
