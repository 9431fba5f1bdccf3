#pragma once

#include <QHash>
#include <QWidget>

class TDataSetModel;
class TField;
class TGridView;

// The row under a grid's cells that shows a sum or a fixed text below chosen columns, kept
// aligned with the columns while they are resized, moved or scrolled.
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    TGridFooter(TGridView* view, TDataSetModel* model, QWidget* parent = nullptr);

    // The sum of the field over the rows shown; an empty format means "0" for integer fields and
    // "0.##" for the others.
    void SetSum(const QString& fieldName, const QString& format = QString());
    void SetText(const QString& fieldName, const QString& text);
    void Clear();
    // What the footer shows under the field.
    QString CellText(const TField& field) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct TItem
    {
        bool Sum = false;
        QString Format;
        QString Text;
    };
    void Invalidate();
    QRect CellRect(int column) const;

    TGridView* FView;
    TDataSetModel* FModel;
    QHash<QString, TItem> FItems; // by lower-case field name
    mutable QHash<QString, QString> FSums;
};
