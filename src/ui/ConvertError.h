#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Raised when a box's text is read as a number or a date that it does not hold; the message names
// the text, and the save handler shows it.
class EConvertError : public std::exception
{
public:
    explicit EConvertError(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
