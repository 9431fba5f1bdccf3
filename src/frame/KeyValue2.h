#pragma once

#include "RecordSet.h"

// The integer-keyed settings of table keyvalue, cached for the whole run. Reading a setting that
// does not exist yet creates its row.
class TKeyValue2 : public TRecordSet
{
public:
    TKeyValue2();

    void Load();
    // Makes the cache's current row the setting, creating its row when missing.
    void Ensure(int keyId);

    bool GetBool(int keyId);
    bool SetBool(int keyId, bool value);
    int GetInt(int keyId);
    bool SetInt(int keyId, int value);
    QString GetStr(int keyId);
    bool SetStr(int keyId, const QString& value);

    bool FeedbackPrompt() { return GetBool(0); }
    void SetFeedbackPrompt(bool value) { SetBool(0, value); }
    bool DailyTipPrompt() { return GetBool(1); }
    void SetDailyTipPrompt(bool value) { SetBool(1, value); }
    bool GetStartPrompt() { return GetBool(2); }
    void SetGetStartPrompt(bool value) { SetBool(2, value); }

    TField* KeyIdFld;
    TField* VintFld;
    TField* VstrFld;
    TField* VfloatFld;
    TField* VboolFld;

private:
    bool LocateKey(int keyId);
    // Writes all four value columns of the setting at once.
    bool Write(int keyId, const QString& text, int number, bool flag);
};

TKeyValue2& KeyValues();
