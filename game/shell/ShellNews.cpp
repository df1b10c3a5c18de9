// What the shell announces to the screens: a change of progress or settings, a board left.
#include "game/shell/ShellNews.h"

#include <utility>
#include <vector>

ShellNews::Subscription::Subscription(Subscription&& other) noexcept
    : news_(other.news_), id_(other.id_) {
    other.news_ = nullptr;
}

ShellNews::Subscription& ShellNews::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        news_ = other.news_;
        id_ = other.id_;
        other.news_ = nullptr;
    }
    return *this;
}

ShellNews::Subscription::~Subscription() {
    cancel();
}

void ShellNews::Subscription::cancel() {
    if (news_) news_->listeners_.erase(id_);
    news_ = nullptr;
}

ShellNews::Subscription ShellNews::listen(Kind kind, Listener listener) {
    const int id = nextId_++;
    listeners_.emplace(id, Entry{kind, std::move(listener)});
    return Subscription(this, id);
}

void ShellNews::announce(Kind kind) {
    // A listener may destroy a screen, and with it other subscriptions: call only those still
    // listening when their turn comes.
    std::vector<int> ids;
    for (const auto& [id, entry] : listeners_) {
        if (entry.kind == kind) ids.push_back(id);
    }
    for (int id : ids) {
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) continue;
        // A copy: the listener may stop listening while it runs.
        const Listener listener = found->second.listener;
        listener();
    }
}

int ShellNews::listenerCount(Kind kind) const {
    int count = 0;
    for (const auto& [id, entry] : listeners_) {
        if (entry.kind == kind) ++count;
    }
    return count;
}
