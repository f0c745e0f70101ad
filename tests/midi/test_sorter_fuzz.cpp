// A seeded random stream through the sorter (and, when the protocol is built,
// the dispatcher behind it): whatever arrives, nothing throws, every message
// handed over is one whole F0 ... F7 message, every undamaged message is
// handed over whole the moment its last piece arrives, the current bank and
// program stay on the instrument, and the edit buffer stays a whole program.
#include "MidiFixture.h"

#include <QLoggingCategory>
#include <QRandomGenerator>

#include "core/R12Sysex.h"
#include "app/R12Services.h"

namespace {

class Stream {
public:
    explicit Stream(quint32 seed) : m_rng(seed) {}

    int below(int n) { return int(m_rng.bounded(quint32(n))); }
    char byte() { return char(below(256)); }
    char data() { return char(below(128)); }

    QByteArray random(int maxLength) {
        QByteArray p(below(maxLength + 1), 0);
        for (char& c : p) c = byte();
        return p;
    }

    // A message the instrument might send, sometimes damaged (then *damaged
    // is set).
    QByteArray sysex(bool* damaged) {
        *damaged = false;
        QByteArray m = QByteArray::fromHex("F0012A");
        switch (below(5)) {
        case 0: {  // an edit-buffer or program dump with a real image
            QByteArray image(1024, 0);
            for (char& c : image) c = byte();
            const bool program = below(2);
            m.append(char(program ? 0x02 : 0x03));
            if (program) {
                m.append(char(below(10)));
                m.append(char(below(110)));
            }
            m.append(R12Sysex::PackImage(image));
            break;
        }
        case 1:  // the global dump
            m.append(char(0x0F));
            for (int i = 0; i < 42; ++i) m.append(data());
            break;
        case 2:  // a playlist dump
            m.append(char(0x5C));
            for (int i = 0; i < 320; ++i) m.append(char(below(i % 2 ? 100 : 9)));
            break;
        case 3:  // a device-inquiry answer
            m = QByteArray::fromHex("F07E0006020100") + QByteArray(1, char(0x29 + below(4))) +
                QByteArray::fromHex("0000001504");
            break;
        default:  // anything with our header
            m.append(data());
            for (int n = below(40); n > 0; --n) m.append(data());
            break;
        }
        m.append(char(0xF7));
        if (below(6) == 0) {  // one damaged byte
            const int at = below(int(m.size()));
            const char b = byte();
            *damaged = m[at] != b;
            m[at] = b;
        }
        if (below(8) == 0) {  // cut short
            m.truncate(below(int(m.size())));
            *damaged = true;
        }
        return m;
    }

    // A message cut into packets, real-time bytes slipped in.
    QList<QByteArray> pieces(const QByteArray& m) {
        QList<QByteArray> out;
        int i = 0;
        while (i < m.size()) {
            const int n = 1 + below(300);
            QByteArray p = m.mid(i, n);
            if (below(5) == 0) p.insert(below(int(p.size()) + 1), char(0xF8 + below(8)));
            out << p;
            i += n;
        }
        return out;
    }

    QByteArray channel() {
        static const char* const kinds[] = {"B06300", "B06208", "B00600", "B02640", "B02001", "C005", "903C64"};
        QByteArray p = QByteArray::fromHex(kinds[below(7)]);
        p[0] = char((quint8(p[0]) & 0xF0) | below(16));
        for (int k = 1; k < p.size(); ++k)
            if (below(3) == 0) p[k] = below(10) ? data() : byte();
        if (below(4) == 0) p.append(channel());  // several messages in one packet
        return p;
    }

private:
    QRandomGenerator m_rng;
};

class SorterFuzz : public MidiTest, public ::testing::WithParamInterface<quint32> {};

TEST_P(SorterFuzz, AnyStreamKeepsTheEditorWhole) {
    QLoggingCategory::setFilterRules(QStringLiteral("r12.midi.warning=false"));
    programStore();
    connected();
    int messages = 0;
    QByteArray last;
    QObject::connect(&MidiService::instance(), &MidiService::sysexReceived, services.get(), [&](const QByteArray& m) {
        ++messages;
        last = m;
        ASSERT_GE(m.size(), 4);
        ASSERT_LE(m.size(), MidiAccess::MaxSysexSize);
        ASSERT_EQ(quint8(m.front()), 0xF0);
        ASSERT_EQ(quint8(m.back()), 0xF7);
        for (qsizetype i = 1; i + 1 < m.size(); ++i) ASSERT_LT(quint8(m[i]), 0x80) << "at " << i;
    });

    Stream s(GetParam());
    int whole = 0;
    for (int step = 0; step < 30000; ++step) {
        QList<QByteArray> packets;
        QByteArray sent;
        bool damaged = true;
        switch (s.below(4)) {
        case 0: packets << s.random(24); break;
        case 1:
            sent = s.sysex(&damaged);
            packets = s.pieces(sent);
            break;
        default: packets << s.channel(); break;
        }
        last.clear();
        for (const QByteArray& p : packets) ASSERT_NO_THROW(layer->Play(0, p));
        if (!damaged) {
            ASSERT_EQ(last.toHex(' '), sent.toHex(' ')) << "step " << step;
            ++whole;
        }
        ManualClock::Advance(s.below(16));
        ASSERT_FALSE(Declarations::LoadingNow);
        ASSERT_TRUE(CurrentProgram::Bank() >= 0 && CurrentProgram::Bank() <= 7);
        ASSERT_TRUE(CurrentProgram::Program() >= 0 && CurrentProgram::Program() <= 98);
        ASSERT_EQ(ModelAccess::EditedProgram()->ToByteArray().size(), 1024);
        const QByteArray& open = MidiAccess::sMIDIMes();
        ASSERT_TRUE(open.isEmpty() || quint8(open[0]) == 0xF0);
    }
    EXPECT_GT(messages, 100);
    EXPECT_GT(whole, 1000);
    services.reset();
    QLoggingCategory::setFilterRules(QString());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SorterFuzz, ::testing::Values(1u, 12345u, 20240613u));

}  // namespace
