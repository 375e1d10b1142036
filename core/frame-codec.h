#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// One message on the controller link: a big-endian 32-bit length N, then the
// document as a Qt 4.0 data-stream string (32-bit byte count L = N - 4, then
// UTF-16BE code units). The reader pulls only the bytes it needs from the
// device, keeps at most one frame body, and refuses a length over
// maxFrameLength before waiting for the body.
class FrameCodec
{
public:
    enum Result { NeedMore, Frame, Error };

    // Above the largest document the controller sends: a picture of several
    // megabytes in Base64 travels as UTF-16, about 2.7 bytes per file byte.
    static constexpr quint32 maxFrameLength = 64u * 1024u * 1024u;

    static QByteArray encode(const QString &text);

    // Reads at most one frame from the device. Frame: *text holds the
    // document. NeedMore: all usable bytes are taken (fewer than four bytes of
    // a length field stay unread in the device). Error: the frame is invalid,
    // errorString() says why; the caller drops the link and calls reset().
    Result read(QIODevice *device, QString *text);

    void reset();
    quint32 blockSize() const { return m_blockSize; }
    qint64 bufferedBytes() const { return m_body.size(); }
    QString errorString() const { return m_error; }

private:
    Result fail(const QString &why);

    quint32 m_blockSize = 0;
    QByteArray m_body;
    QString m_error;
};
