#pragma once

#include "qxLib.h"

#include <QQueue>
#include <QStringList>

// Records every text the program says and answers from queues. A question (anything with a
// choice of buttons) without a queued answer fails the running test.
class TScriptedPrompter : public TPrompter
{
public:
    TScriptedPrompter();
    ~TScriptedPrompter() override;

    QStringList Texts;
    QQueue<Button> Answers;
    QQueue<QString> Inputs;    // for InputText; an empty queue answers "cancelled"
    QQueue<QString> FileNames; // for the file and folder dialogs; an empty queue answers "cancelled"
    QStringList Filters;       // the filter of every file dialog asked

    Button Ask(Icon icon, const QString& text, Buttons buttons, Button defaultButton) override;
    bool InputText(const QString& caption, const QString& label, QString& value) override;
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString ExistingDirectory(const QString& caption, const QString& dir) override;

    QString LastText() const { return Texts.isEmpty() ? QString() : Texts.last(); }
    // Drops the recorded texts, and fails the test when queued answers were left unused.
    void Reset();

private:
    QString NextFile(const QString& caption);
};
