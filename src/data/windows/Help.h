#pragma once

#include <QString>

// The help pages ship inside the program and are written into <program home>/help, where the
// desktop's browser opens them.

// Opens the page of a topic (help/<topic>.html, the topic matched without regard to case), or the
// start page when the topic has no page of its own, through OpenOnDesktop. False after a failure
// that was shown to the user.
bool OpenHelpTopic(const QString& topic);

// The folder the pages are written into.
QString HelpFolder();
