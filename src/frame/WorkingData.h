#pragma once

#include <QMap>
#include <QString>

// What every window relies on, loaded once after connecting: the captions of the customisable
// employee fields, two settings kept across the run, and the company record.
class TWorkingData
{
public:
    // Settings 101 to 118 and 125 to 128.
    static bool IsLabelSetting(int keyId);
    // The stored caption; empty while the user has not named the field.
    QString Label(int keyId) const { return FLabels.value(keyId); }
    // What the field is called: the stored caption, else its built-in one ("档案号" for the code).
    QString Caption(int keyId) const;
    static QString BuiltInLabel(int keyId);
    // Keeps the caption for the run and stores it in its setting.
    void SetLabel(int keyId, const QString& text);

    void Load();
    // Shutdown writes settings 119 and 120 back with the values loaded.
    void WriteBack();

private:
    QMap<int, QString> FLabels;
    QString FSetting119;
    int FSetting120 = 0;
};

TWorkingData& WorkingData();
