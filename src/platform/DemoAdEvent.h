#pragma once
// A list of handlers that a demo ad SDK calls when something happens (an ad cached, a video
// completed). Handlers are added and removed by the id Add returns; calling the event runs a
// copy of the list, so a handler may add or remove handlers while it runs.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class DemoAdEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Add(Handler h) {
        handlers_.emplace_back(++nextId_, std::move(h));
        return nextId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& p) { return p.first == id; });
    }
    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    void operator()(Args... args) const {
        const auto copy = handlers_;
        for (const auto& [id, h] : copy)
            if (h) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};
