#pragma once

#include <QFrame>

// An option page of the option dialog: it fills itself from the stored values and stores them again.
class TOptionFrame : public QFrame
{
    Q_OBJECT

public:
    explicit TOptionFrame(QWidget* parent = nullptr);

    virtual void LoadOptions() = 0;
    virtual void SaveOptions() = 0;
};
