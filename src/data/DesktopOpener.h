#pragma once

#include <QUrl>
#include <functional>

// Every file, page or address the program hands to the desktop (browser, spreadsheet program, mail
// program) goes through here, so tests can record it instead of starting a program.
// False when nothing could be started. The desktop's launcher (xdg-open) learns only after it was
// started that no program takes the address; the user is then told where the file or address is.
bool OpenOnDesktop(const QUrl& url);

// The opener returns whether something opened the address; nullptr restores the desktop's own.
using TDesktopOpener = std::function<bool(const QUrl&)>;
void SetDesktopOpener(TDesktopOpener opener);
