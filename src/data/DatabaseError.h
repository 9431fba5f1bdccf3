#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Raised by every failing statement: the engine's message, "\r\n", then the statement text.
class EDatabaseError : public std::exception
{
public:
    explicit EDatabaseError(const QString& message) : FMessage(message), FUtf8(message.toUtf8()) {}
    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};
