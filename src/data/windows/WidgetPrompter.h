#pragma once

#include "qxLib.h"

#include <QDialog>
#include <functional>

// The prompter of the running program: Qt message boxes titled with the product title, and Qt file
// dialogs.
class TWidgetPrompter : public TPrompter
{
public:
    Button Ask(Icon icon, const QString& text, Buttons buttons, Button defaultButton) override;
    bool InputText(const QString& caption, const QString& label, QString& value) override;
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString ExistingDirectory(const QString& caption, const QString& dir) override;
};

// A file filter in the program's "description|*.a;*.b|..." form as Qt's file dialogs read it
// ("description (*.a *.b);;..."); a filter already in Qt's form is returned unchanged.
QString QtFileFilter(const QString& filter);

// Every modal window of the program runs through ExecModal, so a test can drive it: a hook set
// with SetModalHook receives the dialog instead of the event loop and returns its result.
using TModalHook = std::function<int(QDialog&)>;
int ExecModal(QDialog& dialog);
void SetModalHook(TModalHook hook);
