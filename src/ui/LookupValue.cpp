/*
 * Gives a lookup box's text: empty without a key, the name, or code and name for Facture.
 */
#include "LookupValue.h"

QString LookupText(TLookupKind kind, const TLookupValue& value)
{
    if (value.IsEmpty())
        return QString();
    if (kind == TLookupKind::Facture && !value.Code.isEmpty())
        return QStringLiteral("%1 %2").arg(value.Code, value.Name);
    return value.Name;
}
