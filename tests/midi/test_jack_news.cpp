// What the JACK layer hears of ports coming and going: a client one of whose
// ports was told gone while the server still lists it is dying (killed; its
// ports are told gone one by one while the server holds them for seconds),
// and none of its ports is offered for a connection.
#include <gtest/gtest.h>

#ifdef R12_HAVE_JACK
#include <vector>

#include "midi/JackPortNews.h"

namespace {

struct NewsCase {
    const char* name;
    std::vector<std::pair<const char*, bool>> told;  // port, registered
    std::vector<QByteArray> listed;
    QSet<QByteArray> dying;
};

TEST(JackPortNews, AClientWithAPortToldGoneThatIsStillListedIsDying) {
    const std::vector<QByteArray> both = {"Sim:inport", "Sim:outport", "Sim 2:inport", "Other:out"};
    const NewsCase cases[] = {
        {"nothing told", {}, both, {}},
        {"one port told gone, still listed", {{"Sim:inport", false}}, both, {"Sim:"}},
        {"told gone, then registered again", {{"Sim:inport", false}, {"Sim:inport", true}}, both, {}},
        {"told gone and no longer listed: the client lives on",
         {{"Sim:inport", false}},
         {"Sim:outport", "Sim 2:inport", "Other:out"},
         {}},
        {"a client whose name begins another's", {{"Sim 2:inport", false}}, both, {"Sim 2:"}},
        {"a port of a client told gone that was never listed", {{"Gone:out", false}}, both, {}},
    };
    for (const NewsCase& c : cases) {
        SCOPED_TRACE(c.name);
        JackPortNews news;
        for (const auto& [port, registered] : c.told) ASSERT_TRUE(news.Post(port, registered));
        news.Take();
        EXPECT_EQ(news.DyingClients(c.listed), c.dying);
    }
}

}  // namespace
#endif
