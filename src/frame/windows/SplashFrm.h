#pragma once

#include <QDialog>

class QLabel;

// The start-up window shown while the program connects and loads its working data.
class TSplashFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TSplashFrm(QWidget* parent = nullptr);

    // Shows the window and waits until it is on the screen and painted: the event loop does not run
    // while the program connects, so a window shown later would stay unpainted.
    void ShowPainted();

    // Sets the status text, or with an empty text appends "." to it; repaints at once.
    void ShowHint(const QString& text = QString());
    QString Hint() const;

private:
    bool Exposed() const;

    QLabel* Image1;
    QLabel* Label1;
};
