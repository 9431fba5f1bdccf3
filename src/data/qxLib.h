#pragma once

#include <QByteArray>
#include <QDate>
#include <QFlags>
#include <QString>
#include <QStringList>

class TDataSet;

// Every message box, question, input box and file dialog of the program goes through the one
// installed prompter: the real one shows dialogs, tests install a scripted one.
class TPrompter
{
public:
    enum Icon
    {
        Information,
        Warning,
        Question,
        Critical
    };
    enum Button
    {
        Ok = 1,
        Cancel = 2,
        Yes = 4,
        No = 8
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~TPrompter() = default;
    virtual Button Ask(Icon icon, const QString& text, Buttons buttons, Button defaultButton) = 0;
    // False when the user cancels; value holds the initial text and receives the answer.
    virtual bool InputText(const QString& caption, const QString& label, QString& value) = 0;
    // Empty when cancelled.
    virtual QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString ExistingDirectory(const QString& caption, const QString& dir) = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TPrompter::Buttons)

TPrompter& Prompter();
// Installs a prompter (not owned); nullptr restores the one installed first.
void SetPrompter(TPrompter* prompter);

void ShowInfo(const QString& text);
bool ShowQuestion(const QString& text);
bool ConfirmDelete(const QString& name = QString());
// False, after telling the user, when the data set is closed.
bool CheckActive(const TDataSet& dataSet);

// Reversible byte-wise scrambler of the passwords kept in cfg.ini: applying it twice gives the input.
QByteArray ScrambleText(const QByteArray& text);

QDate WeekStart(const QDate& today = QDate::currentDate());
QDate WeekEnd(const QDate& today = QDate::currentDate());
QDate MonthStart(const QDate& today = QDate::currentDate());
QDate MonthEnd(const QDate& today = QDate::currentDate());

// Counts a text's length as the GBK code page would: a character outside ASCII as two bytes.
int GbkLength(const QString& text);
