#include "image-writer.h"
#include "pictures.h"

#include <QByteArray>
#include <QDataStream>
#include <QtMath>

namespace {

// 16-bit PCM mono WAV around the given samples.
QByteArray wav(const QVector<qint16> &samples, int rate)
{
    const quint32 dataBytes = quint32(samples.size()) * 2;
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + dataBytes);
    s.writeRawData("WAVE", 4);
    s.writeRawData("fmt ", 4);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << dataBytes;
    for (qint16 v : samples)
        s << v;
    return bytes;
}

// A soft pop: a sine sweeping down from 1.3 kHz to 450 Hz under a 2 ms
// attack and an exponential decay, 60 ms long.
QVector<qint16> pop(int rate)
{
    const int count = rate * 60 / 1000;
    QVector<qint16> samples(count);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double freq = 450.0 + 850.0 * qExp(-t / 0.012);
        phase += 2 * M_PI * freq / rate;
        const double attack = qMin(1.0, t / 0.002);
        const double decay = qExp(-t / 0.014);
        samples[i] = qint16(qRound(0.6 * 32767 * attack * decay * qSin(phase)));
    }
    return samples;
}

} // namespace

void Pictures::sounds(ImageWriter &out)
{
    const int rate = 44100;
    out.sound(QStringLiteral("pop.wav"), wav(pop(rate), rate));
}
