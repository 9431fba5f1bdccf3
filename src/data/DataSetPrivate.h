/*
 * Holds helpers shared by the TDataSet implementation files: a date-time parser for char and QChar
 * text, a storage-kind enum, a row-override guard and the observer broadcast template. A parsed
 * date-time is one qint64: Julian day times MsPerDay plus milliseconds into the day.
 */
#pragma once

// Helpers shared by the files that implement TDataSet.

#include "DataSet.h"

#include <QDate>
#include <QString>

namespace DataSetPrivate {

constexpr qint64 MsPerDay = 86400000;

inline unsigned Code(char c)
{
    // Going through unsigned char keeps bytes of multi-byte UTF-8 sequences from turning negative,
    // so they simply fail the digit and separator tests.
    return static_cast<unsigned char>(c);
}

inline unsigned Code(QChar c)
{
    return c.unicode();
}

// Shared by the fetch loop (UTF-8 bytes from SQLite) and by text typed into date fields.
template <typename Ch> bool ParseDateTimeChars(const Ch* p, const Ch* end, qint64& value)
{
    auto skipSpaces = [&] {
        while (p < end && Code(*p) == ' ')
            ++p;
    };
    auto number = [&](int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (p < end && digits < maxDigits && Code(*p) >= '0' && Code(*p) <= '9') {
            out = out * 10 + int(Code(*p) - '0');
            ++p;
            ++digits;
        }
        return digits > 0;
    };
    auto separator = [&] {
        if (p < end && (Code(*p) == '-' || Code(*p) == '/' || Code(*p) == '.')) {
            ++p;
            return true;
        }
        return false;
    };
    skipSpaces();
    int year = 0, month = 0, day = 0;
    // Accepts year, month and day of up to 4, 2 and 2 digits, each pair split by '-', '/' or '.'.
    // The two separators may differ.
    if (!number(4, year) || !separator() || !number(2, month) || !separator() || !number(2, day))
        return false;
    int hour = 0, minute = 0, second = 0, msec = 0;
    // The time part is optional. A trailing 'T' or space with nothing after it leaves the time at
    // midnight.
    if (p < end && (Code(*p) == ' ' || Code(*p) == 'T')) {
        ++p;
        skipSpaces();
        if (p < end) {
            if (!number(2, hour) || p == end || Code(*p) != ':')
                return false;
            ++p;
            if (!number(2, minute))
                return false;
            if (p < end && Code(*p) == ':') {
                ++p;
                if (!number(2, second))
                    return false;
                if (p < end && Code(*p) == '.') {
                    ++p;
                    int fraction = 0;
                    const Ch* start = p;
                    number(3, fraction);
                    // Pads the fraction to milliseconds: '.5' gives 500 and '.25' gives 250.
                    // Digits past the third are skipped, so '.123456' gives 123.
                    for (qsizetype digits = p - start; digits < 3; ++digits)
                        fraction *= 10;
                    msec = fraction;
                    while (p < end && Code(*p) >= '0' && Code(*p) <= '9')
                        ++p;
                }
            }
        }
    }
    skipSpaces();
    const QDate date(year, month, day);
    if (p != end || !date.isValid() || hour > 23 || minute > 59 || second > 59)
        return false;
    // For 01:02:03.5 the time adds ((1 * 60 + 2) * 60 + 3) * 1000 + 500 = 3723500 ms to the day's
    // start.
    value = date.toJulianDay() * MsPerDay + ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

QString EncodedDateText(qint64 value);
bool TextAsBoolean(const QString& text, bool& value);

enum class TStore
{
    Ints,
    Floats,
    Texts,
    Blobs
};

TStore StoreOf(TFieldType type);

// Restores the data set's row override and state when a handler returns or throws.
class TRowScope
{
public:
    // Saves the slot's value, then sets the slot to the row. The destructor writes the saved value
    // back, whether the scope ends normally or by an exception.
    TRowScope(int& slot, int row) : FSlot(slot), FSaved(slot) { slot = row; }
    ~TRowScope() { FSlot = FSaved; }
    TRowScope(const TRowScope&) = delete;
    TRowScope& operator=(const TRowScope&) = delete;

private:
    int& FSlot;
    int FSaved;
};

} // namespace DataSetPrivate

template <typename F> void TDataSet::Notify(F call)
{
    if (FDisableCount > 0)
        return;
    // Iterating a copy lets an observer add or remove observers inside its callback without
    // invalidating the loop.
    const std::vector<IDataSetObserver*> observers = FObservers;
    for (IDataSetObserver* observer : observers)
        call(observer);
}
