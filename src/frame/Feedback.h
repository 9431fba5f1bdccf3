#pragma once

#include <QString>
#include <QUrl>

// The user's comments with his contact data, as the feedback form posts them.
struct RFeedback
{
    QString Company;
    QString Address;
    QString Zip;
    QString Linkman;
    QString LinkTel;
    QString Email;
    QString Note;

    // The labelled lines, each ending in CR LF, then the comment between two rules.
    QString Text() const;

    // Where feedback goes unless a test says otherwise.
    static QUrl Endpoint();
    static void SetEndpoint(const QUrl& url);

    // Posts Text() as the form field Data. True only when the server answers exactly "ok". reply
    // gets what it answered, empty when nothing came back; failure then says why. Never raises.
    bool Post(QString& reply, QString& failure, int timeoutMs = 20000) const;
};
