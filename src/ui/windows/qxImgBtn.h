#pragma once

#include <QLabel>
#include <QPixmap>

// A picture that acts as a button: with highlighting on it shows its highlighted picture while the
// pointer is over it and its normal picture otherwise.
class TqxImgBtn : public QLabel
{
    Q_OBJECT

public:
    explicit TqxImgBtn(QWidget* parent = nullptr);

    void SetPictures(const QPixmap& normal, const QPixmap& highlighted);
    // Reads both pictures (their format is found from the content, so the files need no extension),
    // turns highlighting on and shows the normal picture. On failure the button stays blank and
    // error holds the reader's message.
    bool LoadPictures(const QString& normalFile, const QString& highlightedFile, QString& error);

    bool Highlighting() const { return FHighlighting; }
    void SetHighlighting(bool on) { FHighlighting = on; }
    void ShowNormal();
    void ShowHighlighted();
    bool ShowsHighlighted() const { return FShowsHighlighted; }

signals:
    void MouseEntered();
    void MouseLeft();
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap FNormal;
    QPixmap FHighlighted;
    bool FHighlighting = false;
    bool FShowsHighlighted = false;
};
