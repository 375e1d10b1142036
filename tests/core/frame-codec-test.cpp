/*
 * Checks the frame codec in both directions: encoding against fixed hex bytes, and decoding
 * through a device that is filled piece by piece. The tests push chunks into a Feed, which appends
 * them to the buffer its codec reads and gathers finished texts until the codec asks for more or
 * reports an error. The codec and the read position live on in the Feed between pushes, so a frame
 * may begin in one push and end in a later one. In a good frame N counts the four bytes of L plus
 * the body, and L counts the body alone.
 */
#include "common/test-registry.h"
#include "core/frame-codec.h"

#include <QBuffer>
#include <QTest>

namespace {

// 0x16 is 22, the eleven UTF-16 units of the text at two bytes each; 0x1A is 26, those 22 and the
// four bytes of L. With N itself the frame is 30 bytes long.
const QByteArray requestFrame = QByteArray::fromHex(
    "0000001A"
    "00000016"
    "003C0072006500710075006500730074002F003E"
    "000A");

// The decoder against a device that receives the bytes in chunks, the way a
// socket hands them over between two readyRead signals.
struct Feed
{
    // The device is built on a pointer to data, so data has to be declared before it.
    QByteArray data;
    QBuffer device{&data};
    FrameCodec codec;
    bool failed = false;

    Feed() { device.open(QIODevice::ReadOnly); }

    QStringList push(const QByteArray &chunk)
    {
        data.append(chunk);
        QStringList texts;
        // One push may complete several frames, so reading goes on until the codec needs more.
        // Texts finished before an error are still returned.
        for (;;) {
            QString text;
            const FrameCodec::Result result = codec.read(&device, &text);
            if (result == FrameCodec::NeedMore)
                return texts;
            if (result == FrameCodec::Error) {
                failed = true;
                return texts;
            }
            texts << text;
        }
    }
};

// Writes N and L big-endian just as given, without checking them against the body, so a test can
// make them disagree.
QByteArray frame(quint32 n, quint32 l, const QByteArray &body)
{
    QByteArray bytes(8, '\0');
    for (int i = 0; i < 4; ++i) {
        bytes[i] = char(n >> (24 - 8 * i));
        bytes[4 + i] = char(l >> (24 - 8 * i));
    }
    return bytes + body;
}

} // namespace

class FrameCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void encodesTheDocumentedBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("request") << QStringLiteral("<request/>\n") << requestFrame;
        QTest::newRow("polish l") << QStringLiteral("\u0142") << QByteArray::fromHex("00000006000000020142");
        // One character outside the basic plane takes two units, D83D and DE00, so L is 4 and N is
        // 8.
        QTest::newRow("surrogate pair") << QString::fromUcs4(U"\U0001F600")
                                        << QByteArray::fromHex("0000000800000004D83DDE00");
        QTest::newRow("empty text") << QString(QLatin1String("")) << QByteArray::fromHex("0000000400000000");
    }

    void encodesTheDocumentedBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(FrameCodec::encode(text).toHex(), bytes.toHex());
        Feed feed;
        QCOMPARE(feed.push(bytes), QStringList{text});
        QVERIFY(!feed.failed);
    }

    // Chunk sizes of each delivery; the frames are the request example, a
    // Polish text and a text with a surrogate pair, back to back.
    void decodesEveryDelivery_data()
    {
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("all at once") << QList<int>{};
        QTest::newRow("one byte at a time") << QList<int>{1};
        QTest::newRow("length field split 2+2") << QList<int>{2, 2, 100};
        QTest::newRow("length field split 3+1") << QList<int>{3, 1, 5, 100};
        QTest::newRow("body split") << QList<int>{8, 7, 7, 100};
        // The first frame is 30 bytes, so a chunk of 32 also brings two of the four bytes of the
        // next N.
        QTest::newRow("frame end with next length") << QList<int>{32, 9, 100};
        QTest::newRow("odd pieces") << QList<int>{5};
    }

    void decodesEveryDelivery()
    {
        QFETCH(QList<int>, chunks);
        const QStringList texts = {QStringLiteral("<request/>\n"), QStringLiteral("<a n=\"Łazienka żółta\"/>"),
                                   QString::fromUcs4(U"<b>\U0001F600</b>")};
        QByteArray stream;
        for (const QString &text : texts)
            stream += FrameCodec::encode(text);

        Feed feed;
        QStringList got;
        int pos = 0;
        int i = 0;
        while (pos < stream.size()) {
            // The last size repeats until the stream ends, so {5} means fives throughout; an empty
            // list sends everything in one push.
            const int size = chunks.isEmpty() ? stream.size() : chunks.at(qMin(i++, chunks.size() - 1));
            got += feed.push(stream.mid(pos, size));
            pos += size;
        }
        QVERIFY(!feed.failed);
        QCOMPARE(got, texts);
        QCOMPARE(feed.codec.blockSize(), 0u);
        QCOMPARE(feed.codec.bufferedBytes(), 0);
    }

    void frameOneByteAtATimeCompletesOnItsLastByte()
    {
        Feed feed;
        for (int i = 0; i < requestFrame.size() - 1; ++i) {
            QVERIFY(feed.push(requestFrame.mid(i, 1)).isEmpty());
            if (i < 3) {
                QCOMPARE(feed.codec.blockSize(), 0u);
                QCOMPARE(feed.device.bytesAvailable(), qint64(i + 1)); // a partial length stays unread
            } else {
                // The fourth byte completes N, and the block size stays 26 while the body is still
                // short.
                QCOMPARE(feed.codec.blockSize(), 26u);
            }
        }
        QCOMPARE(feed.push(requestFrame.right(1)), QStringList{QStringLiteral("<request/>\n")});
    }

    void twoFramesInOneReadComeInOrder()
    {
        Feed feed;
        const QStringList got = feed.push(FrameCodec::encode(QStringLiteral("<first/>")) + FrameCodec::encode(QStringLiteral("<second/>")));
        QCOMPARE(got, (QStringList{QStringLiteral("<first/>"), QStringLiteral("<second/>")}));
    }

    void refusesBadLengths_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bodyLeftUnread");
        const QByteArray text = QByteArray::fromHex("003C0061002F003E");
        // L equals N - 4 here, so the cap is the one rule broken.
        QTest::newRow("N over the cap") << frame(FrameCodec::maxFrameLength + 1, FrameCodec::maxFrameLength - 3, text) << true;
        QTest::newRow("N = FFFFFFFF") << frame(0xFFFFFFFFu, 8, text) << true;
        QTest::newRow("N = 0") << frame(0, 8, text) << true;
        QTest::newRow("N = 3") << frame(3, 8, text) << true;
        // N = 12 fits the four bytes of L and the eight of the body; only L = 10 contradicts it.
        QTest::newRow("L larger than N-4") << frame(12, 10, text) << false;
        QTest::newRow("L smaller than N-4") << frame(12, 6, text) << false;
        QTest::newRow("null string") << frame(4, 0xFFFFFFFFu, QByteArray()) << false;
        // N and L agree, but five bytes cannot be a whole number of UTF-16 units.
        QTest::newRow("odd L") << frame(9, 5, text.left(5)) << false;
    }

    void refusesBadLengths()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bodyLeftUnread);
        Feed feed;
        QVERIFY(feed.push(bytes).isEmpty());
        QVERIFY(feed.failed);
        QVERIFY(!feed.codec.errorString().isEmpty());
        QCOMPARE(feed.codec.blockSize(), 0u);
        QCOMPARE(feed.codec.bufferedBytes(), 0);
        // A length over the cap is refused before any of the body is taken.
        if (bodyLeftUnread)
            QCOMPARE(feed.device.bytesAvailable(), qint64(bytes.size() - 4));

        // After a reset the receiver takes a fresh stream.
        feed.codec.reset();
        // The codec's reset does not touch the Feed's buffer: the refused bytes and the read
        // position must be cleared here, or the next push would be read after them.
        feed.data.clear();
        feed.device.seek(0);
        QCOMPARE(feed.push(requestFrame), QStringList{QStringLiteral("<request/>\n")});
    }

    void partialFrameIsDroppedByReset()
    {
        Feed feed;
        // Twelve bytes are N, L and four bytes of body: enough to know the block size, not enough
        // for a text.
        QVERIFY(feed.push(requestFrame.left(12)).isEmpty());
        QCOMPARE(feed.codec.blockSize(), 26u);
        feed.codec.reset();
        QCOMPARE(feed.codec.blockSize(), 0u);
        QCOMPARE(feed.codec.bufferedBytes(), 0);
    }
};

TARVO_TEST(FrameCodecTest)
#include "frame-codec-test.moc"
