/*
 * Checks RFeedback: the text layout of a filled form, and how Post sends that text and reads the
 * answer, using TCannedHttpServer as the other end. The endpoint is set through a static setter,
 * so cleanup sets it back to an empty URL after each test. The tests expect Post to return true
 * only when the body is exactly "ok". reply receives the body whenever one arrives, and failure is
 * filled when no answer is received.
 */
#include "CannedHttpServer.h"
#include "Feedback.h"

#include <QTest>
#include <QUrlQuery>

namespace {

// The values contain '&', '%', '=', '?', CR LF and non-ASCII text, so the form encoding and
// decoding in postedAsFormField must survive all of them.
RFeedback Sample()
{
    RFeedback feedback;
    feedback.Company = QStringLiteral("青禾科技 & 合伙人");
    feedback.Address = QStringLiteral("杭州市文一路1号");
    feedback.Zip = QStringLiteral("310012");
    feedback.Linkman = QStringLiteral("王五");
    feedback.LinkTel = QStringLiteral("0571-88886666");
    feedback.Email = QStringLiteral("wang@example.com");
    feedback.Note = QStringLiteral("希望增加考勤功能.\r\n工资表能否按部门汇总? 100%满意=是");
    return feedback;
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RFeedback::SetEndpoint(QUrl()); }

    void textLines();
    void postedAsFormField();
    void answer_data();
    void answer();
    void serverThatNeverAnswers();
    void nobodyListening();
};

void TestFeedback::textLines()
{
    // Each label is right-aligned to 13 characters before ": ". The note comes after an empty
    // "Note:" line, between two rules of 45 dashes, and every line ends in CR LF.
    const QString rule(45, u'-');
    QCOMPARE(Sample().Text(),
             QStringLiteral("      Company: 青禾科技 & 合伙人\r\n"
                            "      Address: 杭州市文一路1号\r\n"
                            "          Zip: 310012\r\n"
                            "      Linkman: 王五\r\n"
                            "      LinkTel: 0571-88886666\r\n"
                            "        Email: wang@example.com\r\n"
                            "         Note: \r\n") +
                 rule + QStringLiteral("\r\n希望增加考勤功能.\r\n工资表能否按部门汇总? 100%满意=是\r\n") +
                 rule + QStringLiteral("\r\n"));
}

void TestFeedback::postedAsFormField()
{
    TCannedHttpServer server("ok");
    RFeedback::SetEndpoint(QUrl(server.Url(QStringLiteral("feedback"))));
    QString reply, failure;
    QVERIFY(Sample().Post(reply, failure));
    QVERIFY(server.RequestLine.startsWith(QStringLiteral("POST /feedback ")));
    QVERIFY(server.Request.toLower().contains("content-type: application/x-www-form-urlencoded"));
    // A percent-encoded form body is pure ASCII, so Latin-1 reads it unchanged. The form must
    // carry a single Data field that decodes back to Text().
    const QUrlQuery form(QString::fromLatin1(server.Body()));
    QCOMPARE(form.queryItems().size(), 1);
    QCOMPARE(form.queryItemValue(QStringLiteral("Data"), QUrl::FullyDecoded), Sample().Text());
}

void TestFeedback::answer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("posted");
    QTest::newRow("ok") << QByteArray("ok") << true;
    // The match is exact: a different case or a trailing line break makes Post return false.
    QTest::newRow("OK in capitals") << QByteArray("OK") << false;
    QTest::newRow("ok with a line break") << QByteArray("ok\r\n") << false;
    QTest::newRow("a message of the server") << QByteArray("服务器维护中") << false;
}

void TestFeedback::answer()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, posted);
    TCannedHttpServer server(body);
    RFeedback::SetEndpoint(QUrl(server.Url(QStringLiteral("feedback"))));
    QString reply, failure;
    QCOMPARE(Sample().Post(reply, failure), posted);
    // reply holds the body as UTF-8 whether or not Post succeeded.
    QCOMPARE(reply, QString::fromUtf8(body));
}

void TestFeedback::serverThatNeverAnswers()
{
    // The true argument makes the server accept the request but never answer. The third argument
    // to Post, 300, bounds how long Post waits.
    TCannedHttpServer server("ok", true);
    RFeedback::SetEndpoint(QUrl(server.Url(QStringLiteral("feedback"))));
    QString reply, failure;
    QVERIFY(!Sample().Post(reply, failure, 300));
    QVERIFY(reply.isEmpty());
    QVERIFY(!failure.isEmpty());
}

void TestFeedback::nobodyListening()
{
    QTcpServer closed;
    // Listening on a free local port and then closing it gives a port where nobody is listening,
    // so the connection is refused.
    closed.listen(QHostAddress::LocalHost);
    RFeedback::SetEndpoint(QUrl(QStringLiteral("http://127.0.0.1:%1/feedback").arg(closed.serverPort())));
    closed.close();
    QString reply, failure;
    QVERIFY(!Sample().Post(reply, failure));
    QVERIFY(reply.isEmpty());
    QVERIFY(!failure.isEmpty());
}

QTEST_GUILESS_MAIN(TestFeedback)
#include "tst_Feedback.moc"
