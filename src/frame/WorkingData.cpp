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
    return (keyId >= 101 && keyId <= 118) || (keyId >= 125 && keyId <= 128);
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
