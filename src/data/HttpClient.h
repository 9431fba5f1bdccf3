#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// One HTTP request, waited for without taking the user's input (the program has no background
// work). A server that stays silent longer than the timeout ends the request as failed.
class THttpClient
{
public:
    struct TReply
    {
        bool Ok = false; // an answer came back with a success status
        QByteArray Body;
        QString Error; // why it failed, from the network layer
    };

    static TReply Get(const QUrl& url, int timeoutMs);
    // Sends fields as an HTML form does (application/x-www-form-urlencoded, UTF-8).
    static TReply PostForm(const QUrl& url, const QList<QPair<QString, QString>>& fields, int timeoutMs);
};
