/*
 * Sends one GET or form POST through a QNetworkAccessManager created for that request, then blocks
 * in a local event loop until the reply finishes. Get and PostForm differ only in the lambda that
 * issues the request. Wait checks the address, sets the transfer timeout, runs the loop while
 * excluding user input, and copies the outcome into a TReply.
 */
#include "HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <functional>

namespace {

THttpClient::TReply Wait(const QUrl& url, int timeoutMs,
                         const std::function<QNetworkReply*(QNetworkAccessManager&, QNetworkRequest&)>& send)
{
    THttpClient::TReply result;
    // An address that is invalid or has no scheme, such as a bare host name, fails here without
    // any network call.
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.Error = QStringLiteral("网址无效: %1").arg(url.toString());
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = send(manager, request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is entered only while the reply is unfinished, so a reply that finished before the
    // connect does not leave the loop waiting.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    result.Ok = reply->error() == QNetworkReply::NoError;
    // The body is read even on failure, so a server's error page is still returned alongside
    // Error.
    result.Body = reply->readAll();
    if (!result.Ok)
        result.Error = reply->errorString();
    reply->deleteLater();
    return result;
}

} // namespace

THttpClient::TReply THttpClient::Get(const QUrl& url, int timeoutMs)
{
    return Wait(url, timeoutMs, [](QNetworkAccessManager& manager, QNetworkRequest& request) {
        return manager.get(request);
    });
}

THttpClient::TReply THttpClient::PostForm(const QUrl& url, const QList<QPair<QString, QString>>& fields,
                                          int timeoutMs)
{
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    const QByteArray body = pairs.join('&');
    return Wait(url, timeoutMs, [&body](QNetworkAccessManager& manager, QNetworkRequest& request) {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded; charset=UTF-8"));
        return manager.post(request, body);
    });
}
