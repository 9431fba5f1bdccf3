#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

// A local HTTP server for one test: answers every request with the canned body (or, when silent,
// never answers) and keeps the last request it read whole, headers and body.
class TCannedHttpServer : public QTcpServer
{
public:
    explicit TCannedHttpServer(const QByteArray& body, bool silent = false) : FBody(body), FSilent(silent)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                *request += socket->readAll();
                if (!Complete(*request))
                    return;
                Request = *request;
                RequestLine = QString::fromUtf8(request->left(request->indexOf("\r\n")));
                if (FSilent)
                    return;
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                    QByteArray::number(FBody.size()) + "\r\n\r\n" + FBody);
                socket->disconnectFromHost();
            });
        });
        listen(QHostAddress::LocalHost);
    }
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(serverPort()).arg(path);
    }
    QByteArray Body() const { return Request.mid(Request.indexOf("\r\n\r\n") + 4); }

    QString RequestLine;
    QByteArray Request;

private:
    // The headers have ended and as many bytes as they announce have followed.
    static bool Complete(const QByteArray& request)
    {
        const qsizetype end = request.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QByteArray headers = request.left(end).toLower();
        const qsizetype at = headers.indexOf("content-length:");
        if (at < 0)
            return true;
        const qsizetype lineEnd = headers.indexOf("\r\n", at);
        const int length = headers.mid(at + 15, lineEnd < 0 ? -1 : lineEnd - at - 15).trimmed().toInt();
        return request.size() - end - 4 >= length;
    }

    QByteArray FBody;
    bool FSilent;
};
