// The shell's announcements: who hears which kind, in what order, and for how long.
#include "game/shell/ShellNews.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = ShellNews::Kind;

TEST(ShellNews, EachListenerHearsItsKindInTheOrderOfListening) {
    ShellNews news;
    std::string heard;
    // Makes a listener that adds its letter to `heard`, so the final text shows both who was
    // called and in which order.
    const auto note = [&heard](char c) { return [&heard, c] { heard += c; }; };
    ShellNews::Subscription a = news.listen(Kind::Progress, note('a'));
    ShellNews::Subscription b = news.listen(Kind::Settings, note('b'));
    ShellNews::Subscription c = news.listen(Kind::Progress, note('c'));
    struct Case {
        Kind kind;
        const char* heard;
    };
    const Case cases[] = {{Kind::Progress, "ac"}, {Kind::Settings, "b"}, {Kind::BoardLeft, ""}};
    for (const Case& k : cases) {
        heard.clear();
        news.announce(k.kind);
        EXPECT_EQ(heard, k.heard) << static_cast<int>(k.kind);
    }
    // The count is per kind: `a` and `c`, without `b`.
    EXPECT_EQ(news.listenerCount(Kind::Progress), 2);
}

TEST(ShellNews, ASubscriptionListensWhileItLivesWhereverItIsMoved) {
    ShellNews news;
    int heard = 0;
    std::optional<ShellNews::Subscription> kept;
    {
        ShellNews::Subscription first = news.listen(Kind::Progress, [&heard] { ++heard; });
        // `first` is destroyed right after this, and being moved from, it must not end the
        // listening it handed over.
        kept.emplace(std::move(first));
    }
    news.announce(Kind::Progress);
    EXPECT_EQ(heard, 1) << "moved out of a scope that ended, it still listens";
    ShellNews::Subscription other;
    other = std::move(*kept);
    // What is destroyed here was emptied by the move above, so `other` goes on listening.
    kept.reset();
    news.announce(Kind::Progress);
    EXPECT_EQ(heard, 2);
    other.cancel();
    news.announce(Kind::Progress);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(news.listenerCount(Kind::Progress), 0);
    // Assigning over a subscription ends the one it held.
    ShellNews::Subscription replaced = news.listen(Kind::Progress, [&heard] { heard += 10; });
    // The old listener would add 10, so a count still at 2 shows that it was ended and not merely
    // joined by the new one.
    replaced = news.listen(Kind::Settings, [] {});
    news.announce(Kind::Progress);
    EXPECT_EQ(heard, 2);
}

// A listener may end other screens (and their subscriptions), or open one that listens too.
TEST(ShellNews, ListenersEndedOrStartedDuringAnAnnouncementAreNotCalledByIt) {
    ShellNews news;
    std::vector<std::string> heard;
    std::optional<ShellNews::Subscription> second;
    std::optional<ShellNews::Subscription> late;
    // The first listener changes the list while it is being walked: it ends one that is still to
    // be called and adds one at the end. Neither may run in this round.
    ShellNews::Subscription first = news.listen(Kind::BoardLeft, [&] {
        heard.push_back("first");
        second.reset();
        late.emplace(news.listen(Kind::BoardLeft, [&heard] { heard.push_back("late"); }));
    });
    second.emplace(news.listen(Kind::BoardLeft, [&heard] { heard.push_back("second"); }));
    news.announce(Kind::BoardLeft);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    heard.clear();
    // Without this the first listener would run again and replace `late` during the second
    // announcement.
    first.cancel();
    news.announce(Kind::BoardLeft);
    EXPECT_EQ(heard, std::vector<std::string>{"late"});
}

TEST(ShellNews, AListenerMayEndItsOwnSubscriptionWhileItRuns) {
    ShellNews news;
    int heard = 0;
    std::optional<ShellNews::Subscription> self;
    // The listener destroys its own subscription while it runs. It has to stay callable until it
    // returns, and the second announcement must no longer find it.
    self.emplace(news.listen(Kind::Settings, [&] {
        ++heard;
        self.reset();
    }));
    news.announce(Kind::Settings);
    news.announce(Kind::Settings);
    EXPECT_EQ(heard, 1);
}

}  // namespace
