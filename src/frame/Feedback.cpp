/*
 * Formats the feedback fields as text and posts them to a web endpoint, which a static override
 * can redirect. Text builds the body, Endpoint picks the override or the built-in address, and
 * Post sends the body through THttpClient and reads the answer.
 */
#include "Feedback.h"

#include "HttpClient.h"

namespace {

QUrl& EndpointOverride()
{
    static QUrl url;
    return url;
}

} // namespace

QString RFeedback::Text() const
{
    const QString rule(45, u'-');
    QString text;
    // The Note entry has an empty value, so its label line stands alone; the note itself follows
    // between the rules.
    for (const auto& [label, value] : {std::pair{"      Company: ", Company},
                                       {"      Address: ", Address},
                                       {"          Zip: ", Zip},
                                       {"      Linkman: ", Linkman},
                                       {"      LinkTel: ", LinkTel},
                                       {"        Email: ", Email},
                                       {"         Note: ", QString()}})
        text += QLatin1String(label) + value + QStringLiteral("\r\n");
    return text + rule + QStringLiteral("\r\n") + Note + QStringLiteral("\r\n") + rule +
           QStringLiteral("\r\n");
}

QUrl RFeedback::Endpoint()
{
    const QUrl& url = EndpointOverride();
    // An empty override, which is the starting state, falls back to the built-in address.
    return url.isEmpty() ? QUrl(QStringLiteral("https://www.qinghe-hr.example.com/feedback")) : url;
}

void RFeedback::SetEndpoint(const QUrl& url)
{
    EndpointOverride() = url;
}

bool RFeedback::Post(QString& reply, QString& failure, int timeoutMs) const
{
    const THttpClient::TReply answer =
        THttpClient::PostForm(Endpoint(), {{QStringLiteral("Data"), Text()}}, timeoutMs);
    reply = QString::fromUtf8(answer.Body);
    failure = answer.Error;
    return answer.Ok && answer.Body == "ok";
}
