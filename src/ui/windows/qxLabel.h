#pragma once

#include <QLabel>

// The program's label. As a link it is blue with a hand cursor, and red and underlined under the
// pointer.
class TqxLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TqxLabel(QWidget* parent = nullptr);
    explicit TqxLabel(const QString& text, QWidget* parent = nullptr);

    bool LinkMode() const { return FLinkMode; }
    void SetLinkMode(bool on);

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ShowLink(bool hot);

    bool FLinkMode = false;
};
