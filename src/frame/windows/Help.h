#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The help pages ship inside the program and are written into <program home>/help, where the
// desktop's browser opens them.

// Opens the page of a topic (help/<topic>.html, the topic matched without regard to case), or the
// start page when the topic has no page of its own. False after a failure that was shown to the user.
bool OpenHelpTopic(const QString& topic);

// The opener receives the page's address; true when it was opened. Tests record the address
// instead of starting a browser; nullptr restores the desktop's browser.
using THelpOpener = std::function<bool(const QUrl&)>;
void SetHelpOpener(THelpOpener opener);

// The folder the pages are written into.
QString HelpFolder();
