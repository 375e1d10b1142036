/*
 * Turns a text into a length-prefixed frame and rebuilds such texts from a device that delivers
 * bytes in pieces. read() keeps the length and the partial body between calls, so the caller
 * repeats it until it answers NeedMore. Each failed check goes through fail(), which drops the
 * partial frame and keeps the reason.
 */
#include "core/frame-codec.h"

#include <QIODevice>
#include <QtEndian>

QByteArray FrameCodec::encode(const QString &text)
{
    // "AB" has two code units: text length 4, frame length 8, 12 bytes in all.
    const quint32 textBytes = quint32(text.size()) * 2u;
    QByteArray frame(int(8 + textBytes), Qt::Uninitialized);
    uchar *out = reinterpret_cast<uchar *>(frame.data());
    qToBigEndian<quint32>(textBytes + 4u, out);
    qToBigEndian<quint32>(textBytes, out + 4);
    qToBigEndian<quint16>(text.utf16(), text.size(), out + 8);
    return frame;
}

FrameCodec::Result FrameCodec::read(QIODevice *device, QString *text)
{
    // Zero means that a length field comes next. No accepted length is zero, since anything below
    // 4 is refused.
    if (m_blockSize == 0) {
        if (device->bytesAvailable() < 4)
            return NeedMore;
        uchar field[4];
        if (device->read(reinterpret_cast<char *>(field), 4) != 4)
            return fail(QStringLiteral("short read of the length field"));
        const quint32 n = qFromBigEndian<quint32>(field);
        if (n > maxFrameLength)
            return fail(QStringLiteral("length %1 over the limit %2").arg(n).arg(maxFrameLength));
        if (n < 4)
            return fail(QStringLiteral("length %1 leaves no room for the text length").arg(n));
        m_blockSize = n;
        m_body.clear();
    }

    const qint64 missing = qint64(m_blockSize) - m_body.size();
    const qint64 take = qMin(missing, device->bytesAvailable());
    if (take > 0) {
        const int old = m_body.size();
        m_body.resize(old + int(take));
        const qint64 got = device->read(m_body.data() + old, take);
        // A failed read returns -1; the body then shrinks back to the bytes it really holds.
        m_body.resize(old + int(qMax<qint64>(got, 0)));
    }
    if (m_body.size() < qint64(m_blockSize))
        return NeedMore;

    const uchar *in = reinterpret_cast<const uchar *>(m_body.constData());
    const quint32 l = qFromBigEndian<quint32>(in);
    if (l != m_blockSize - 4)
        return fail(QStringLiteral("text length %1 does not match frame length %2").arg(l).arg(m_blockSize));
    if (l % 2 != 0)
        return fail(QStringLiteral("odd text length %1").arg(l));

    // The output is touched only after both length checks, so NeedMore and Error leave it as it
    // was.
    text->resize(int(l / 2));
    qFromBigEndian<quint16>(in + 4, l / 2, text->data());
    m_blockSize = 0;
    m_body.clear();
    return Frame;
}

void FrameCodec::reset()
{
    m_blockSize = 0;
    m_body.clear();
    m_error.clear();
}

FrameCodec::Result FrameCodec::fail(const QString &why)
{
    m_error = why;
    m_blockSize = 0;
    m_body = QByteArray();
    return Error;
}
