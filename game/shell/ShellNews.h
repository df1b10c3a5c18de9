// What the shell announces to the screens: a change of progress or settings, a board left.
#pragma once

#include <functional>
#include <map>

// The screens meet only through the shell: whoever changes what other screens show announces
// it here, and every screen that shows it listens, without knowing who changed it or who else
// listens. A listener is called at once, in the order of listening, on the main thread.
class ShellNews {
public:
    enum class Kind {
        // A progress record of the session in play changed: a solution entered, or a reset.
        Progress,
        // A setting changed: the ball picture, sound effects or the language.
        Settings,
        // The board was left; the session's level is the one played last.
        BoardLeft,
    };
    using Listener = std::function<void()>;

    // Listens while it lives: a screen keeps one per kind it shows, and stops listening when it
    // is destroyed. Moves, but is not copied.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription();
        // Stops listening now.
        void cancel();

    private:
        friend class ShellNews;
        Subscription(ShellNews* news, int id) : news_(news), id_(id) {}
        ShellNews* news_ = nullptr;
        int id_ = 0;
    };

    ShellNews() = default;
    ShellNews(const ShellNews&) = delete;
    ShellNews& operator=(const ShellNews&) = delete;

    [[nodiscard]] Subscription listen(Kind kind, Listener listener);
    // Calls every listener of `kind`. One that stops listening meanwhile, or is added
    // meanwhile, is not called.
    void announce(Kind kind);
    // Listeners of `kind` now.
    int listenerCount(Kind kind) const;

private:
    struct Entry {
        Kind kind;
        Listener listener;
    };
    std::map<int, Entry> listeners_;
    int nextId_ = 1;
};
