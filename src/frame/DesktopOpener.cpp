/*
 * Opens URLs with QDesktopServices, unless SetDesktopOpener installed a non-empty replacement.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>

namespace {

TDesktopOpener& Opener()
{
    static TDesktopOpener opener;
    return opener;
}

} // namespace

bool OpenOnDesktop(const QUrl& url)
{
    return Opener() ? Opener()(url) : QDesktopServices::openUrl(url);
}

void SetDesktopOpener(TDesktopOpener opener)
{
    Opener() = std::move(opener);
}
