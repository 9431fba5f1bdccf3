#pragma once

#include <QMainWindow>
#include <functional>

// The program's main window.
class TmainFrm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TmainFrm(QWidget* parent = nullptr);

    // Runs once when the window closes, before the program ends.
    std::function<void()> OnShutdown;

protected:
    void closeEvent(QCloseEvent* event) override;
};
