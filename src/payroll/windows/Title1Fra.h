#pragma once

#include <QFrame>

class QLabel;

// The title banner of the query windows: a white strip 50 pixels high with the program's picture
// and the caption in bold.
class TTitle1Fra : public QFrame
{
    Q_OBJECT

public:
    explicit TTitle1Fra(const QString& caption, QWidget* parent = nullptr);

private:
    QLabel* imgTitle1;
    QLabel* lblTitle1;
};
