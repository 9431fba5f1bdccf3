/*
 * Holds the program's prompting hook and some small helpers. Prompts go through a replaceable
 * TPrompter kept in function-local statics. A built-in fallback answers with defaults until
 * SetPrompter installs another, and the first prompter installed is remembered so that passing
 * nullptr returns to it. ShowInfo, ShowQuestion, ConfirmDelete and CheckActive build their
 * messages on top of Prompter(). The file also holds the cfg.ini password scrambler and the week,
 * month and GBK-length helpers.
 */
#include "qxLib.h"

#include "DataSet.h"

#include <QByteArray>

namespace {

// Answers every question with its default until the program installs a real prompter, so a
// data-layer tool run without a display never blocks.
class TDefaultPrompter : public TPrompter
{
public:
    // Returning the default button makes ShowQuestion answer No and ConfirmDelete answer Cancel.
    Button Ask(Icon, const QString&, Buttons, Button defaultButton) override { return defaultButton; }
    bool InputText(const QString&, const QString&, QString&) override { return false; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString ExistingDirectory(const QString&, const QString&) override { return {}; }
};

// Returns a reference to the pointer so SetPrompter can replace it; it starts on the fallback, so
// Prompter() never dereferences null.
TPrompter*& CurrentPrompter()
{
    static TDefaultPrompter fallback;
    static TPrompter* current = &fallback;
    return current;
}

TPrompter*& FirstPrompter()
{
    static TPrompter* first = nullptr;
    return first;
}

// The scrambler's key word; changing it makes every stored cfg.ini unreadable.
constexpr char ScrambleKey[] = "qinghehrmx";
// The scrambler takes key characters modulo this length, so the length is as much part of the
// stored format as the characters.
static_assert(sizeof(ScrambleKey) - 1 == 10);

} // namespace

TPrompter& Prompter()
{
    return *CurrentPrompter();
}

void SetPrompter(TPrompter* prompter)
{
    // Example: SetPrompter(A), then SetPrompter(B), then SetPrompter(nullptr) leaves A current;
    // nullptr before any install keeps the fallback.
    if (prompter && !FirstPrompter())
        FirstPrompter() = prompter;
    if (prompter)
        CurrentPrompter() = prompter;
    else if (FirstPrompter())
        CurrentPrompter() = FirstPrompter();
}

void ShowInfo(const QString& text)
{
    Prompter().Ask(TPrompter::Information, QStringLiteral("\r\n") + text + QStringLiteral("\t"),
                   TPrompter::Ok, TPrompter::Ok);
}

bool ShowQuestion(const QString& text)
{
    return Prompter().Ask(TPrompter::Question, text, TPrompter::Yes | TPrompter::No, TPrompter::No) ==
           TPrompter::Yes;
}

bool ConfirmDelete(const QString& name)
{
    const QString text =
        QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(name.isEmpty() ? QStringLiteral("当前记录") : name);
    return Prompter().Ask(TPrompter::Warning, text, TPrompter::Ok | TPrompter::Cancel, TPrompter::Cancel) ==
           TPrompter::Ok;
}

bool CheckActive(const TDataSet& dataSet)
{
    if (dataSet.Active())
        return true;
    ShowInfo(QStringLiteral("\r\n系统提示：请先打开数据集再操作."));
    return false;
}

QByteArray ScrambleText(const QByteArray& text)
{
    QByteArray bytes = text;
    const int keyLength = sizeof(ScrambleKey) - 1;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ (ScrambleKey[(i + 1) % keyLength] % 10));
    return bytes;
}

QDate WeekStart(const QDate& today)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and modulo 7 makes Sunday 0, so weeks start on
    // Sunday: a Wednesday goes back 3 days and a Sunday stays.
    return today.addDays(-(today.dayOfWeek() % 7));
}

QDate WeekEnd(const QDate& today)
{
    return WeekStart(today).addDays(6);
}

QDate MonthStart(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

QDate MonthEnd(const QDate& today)
{
    // daysInMonth accounts for leap years, e.g. February 2024 ends on the 29th.
    return QDate(today.year(), today.month(), today.daysInMonth());
}

int GbkLength(const QString& text)
{
    int length = 0;
    for (const QChar c : text)
        length += c.unicode() < 0x80 ? 1 : 2;
    return length;
}
