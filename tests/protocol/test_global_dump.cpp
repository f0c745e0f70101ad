// The received global-parameter dump: which messages are taken, how many
// values they carry into the globals' store, and that globals a message
// does not carry keep their values.
#include "proto_fixture.h"
#include "model/ModelState.h"

#include "model/GlobalParams.h"
#include "protocol/GlobalDumps.h"

namespace {

class GlobalDump : public ProtoTest {
protected:
    void SetUp() override {
        ProtoTest::SetUp();
        onGlobalDump([this](const QByteArray& m) { shown << m; });
        Model::Current().Run.Globals.fill(-1);
    }
    QList<QByteArray> shown;

    // n values 1, 2, 3 ... framed as a global dump.
    static QByteArray dump(int n) {
        QByteArray values;
        for (int i = 0; i < n; ++i) values += char(i + 1);
        return QByteArray::fromHex("F0012A0F") + values + QByteArray::fromHex("F7");
    }
    // How many leading entries hold 1, 2, 3 ...; the rest must be untouched.
    static int carried() {
        int n = 0;
        while (n < GlobalValues::Size && GlobalValues::MAIN_PAR[size_t(n)] == n + 1) ++n;
        for (int i = n; i < GlobalValues::Size; ++i)
            if (GlobalValues::MAIN_PAR[size_t(i)] != -1) return -100 - i;
        return n;
    }
};

}  // namespace

TEST_F(GlobalDump, TakesWhatTheMessageCarriesUpTo42Values) {
    struct Case {
        const char* what;
        QByteArray message;
        bool taken;
        int values;
    };
    const Case cases[] = {
        {"whole: 47 bytes", dump(42), true, 42},
        {"short: five values", dump(5), true, 5},
        {"no values at all", dump(0), true, 0},
        {"long: only 42 are looked at", dump(60), true, 42},
        {"no closing F7", dump(42).chopped(1), false, 0},
        {"another device's header", QByteArray::fromHex("F0012B0F0102F7"), false, 0},
        {"another command", QByteArray::fromHex("F0012A0E0102F7"), false, 0},
        {"a data byte of 80 hex", QByteArray::fromHex("F0012A0F0180F7"), false, 0},
        {"header only", QByteArray::fromHex("F0012A0F"), false, 0},
        {"empty", QByteArray(), false, 0},
    };
    for (const Case& c : cases) {
        Model::Current().Run.Globals.fill(-1);
        shown.clear();
        EXPECT_EQ(GlobalDumps::Main_Dump(c.message), c.taken) << c.what;
        EXPECT_EQ(carried(), c.values) << c.what;
        EXPECT_EQ(shown.size(), c.taken ? 1 : 0) << c.what;
    }
}

TEST_F(GlobalDump, AShortDumpNeverStoresItsClosingByte) {
    Model::Current().Run.Globals.fill(9);
    wire.receive(dump(5));
    EXPECT_EQ(GlobalValues::MAIN_PAR[4], 5);
    EXPECT_EQ(GlobalValues::MAIN_PAR[5], 9);
    EXPECT_EQ(shown.size(), 1);
}
