#pragma once

#include <QPlainTextEdit>

// The program's memo box: while it has the focus yellow when read-only and aqua when editable,
// white otherwise.
class TqxMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TqxMemo(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowBackground(const QColor& color);
};
