#include "MainFrm.h"

#include "Product.h"

#include <QCloseEvent>

TmainFrm::TmainFrm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    setWindowTitle(QStringLiteral("%1 - %2").arg(Product::Title, Product::Edition));
    resize(1024, 700);
}

void TmainFrm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    hide();
    if (OnShutdown) {
        auto shutdown = std::move(OnShutdown);
        OnShutdown = nullptr;
        shutdown();
    }
}
