/*
 * Holds for the run the captions of the customisable employee fields, read from the key-value
 * settings, together with settings 119 and 120, and loads the company record with them. Load must
 * run before Label or Caption return anything; SetLabel writes through to its setting at once,
 * while 119 and 120 are stored only by WriteBack.
 */
#include "WorkingData.h"

#include "Company.h"
#include "KeyValue2.h"

TWorkingData& WorkingData()
{
    static TWorkingData data;
    return data;
}

bool TWorkingData::IsLabelSetting(int keyId)
{
    // 22 ids in all; 119 to 124 fall between the ranges and are not captions.
    return (keyId >= 101 && keyId <= 118) || (keyId >= 125 && keyId <= 128);
}

QString TWorkingData::BuiltInLabel(int keyId)
{
    switch (keyId) {
    case 125:
        return QStringLiteral("档案号");
    case 126:
        return QStringLiteral("岗位");
    case 127:
        return QStringLiteral("政貌");
    case 128:
        return QStringLiteral("用工形式");
    default:
        return {};
    }
}

QString TWorkingData::Caption(int keyId) const
{
    const QString stored = Label(keyId);
    // Setting 125 with nothing stored gives its built-in caption; ids 101 to 118 have no built-in
    // caption and stay empty.
    return stored.isEmpty() ? BuiltInLabel(keyId) : stored;
}

void TWorkingData::SetLabel(int keyId, const QString& text)
{
    FLabels.insert(keyId, text);
    KeyValues().SetStr(keyId, text);
}

void TWorkingData::Load()
{
    TKeyValue2& settings = KeyValues();
    FLabels.clear();
    for (int keyId = 101; keyId <= 128; ++keyId) {
        if (IsLabelSetting(keyId))
            FLabels.insert(keyId, settings.GetStr(keyId));
    }
    FSetting119 = settings.GetStr(119);
    FSetting120 = settings.GetInt(120);
    Company().Load();
}

void TWorkingData::WriteBack()
{
    KeyValues().SetStr(119, FSetting119);
    KeyValues().SetInt(120, FSetting120);
}
