/*
 * Backs TComboBox with one process-wide pick-list provider, held in a function-local static.
 * BindPickList asks the provider for the text at a position and splits it into items with
 * ListItems. Record items carry a QVariantMap as item data. Key lookup compares Ids as numbers
 * when both convert to integers, and otherwise as strings.
 */
#include "ComboBox.h"

namespace {

TComboBox::TPickListProvider& Provider()
{
    static TComboBox::TPickListProvider provider;
    return provider;
}

const QString IdField = QStringLiteral("Id");

bool SameKey(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return false;
    bool aNumber = false;
    bool bNumber = false;
    const qlonglong aKey = a.toLongLong(&aNumber);
    const qlonglong bKey = b.toLongLong(&bNumber);
    // Id 5 matches the key "5"; a null on either side never matches.
    return aNumber && bNumber ? aKey == bKey : a.toString() == b.toString();
}

} // namespace

TComboBox::TComboBox(QWidget* parent) : TqxComboBox(parent) {}

void TComboBox::SetPickListProvider(TPickListProvider provider)
{
    Provider() = std::move(provider);
}

QStringList TComboBox::ListItems(const QString& text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    // Text "\n" chops to empty yet still yields one blank item; only empty text yields none.
    if (lines.isEmpty() && text.isEmpty())
        return {};
    return lines.split(u'\n');
}

void TComboBox::BindPickList(int position)
{
    FPickListPosition = position;
    clear();
    // Without an installed provider the box stays empty but still records the position.
    if (Provider())
        addItems(ListItems(Provider()(position)));
}

void TComboBox::AddRecordItem(const QString& text, const QVariantMap& record)
{
    addItem(text, record);
}

void TComboBox::SelectKey(const QVariant& key)
{
    for (int i = 0; i < count(); ++i) {
        if (SameKey(itemData(i).toMap().value(IdField), key)) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

QVariantMap TComboBox::SelectedRecord() const
{
    if (currentIndex() < 0)
        return {{IdField, -1}};
    return currentData().toMap();
}
